/*
 * Moves a focus among the buttons below this object by key presses and shows it with one frame
 * that is reparented to the focused button. update reads the keys; an arrow makes move gather the
 * reachable buttons afresh and pick one, and focus stores it and places the frame. Reachability is
 * tested again before a press and at the end of each update, since the interface can change in
 * between.
 */
#include "platform/ui/ButtonNavigator.hpp"

#include <cmath>
#include <limits>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace kv {

namespace {
glm::vec2 centreOf(const Button& b) {
    auto* r = b.gameObject().getComponent<UiRect>();
    return r ? r->screenRect().center() : glm::vec2(0);
}
bool isUnder(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}
}  // namespace

bool ButtonNavigator::reachable(Button& b) const {
    if (!b.isInteractable() || !b.gameObject().activeInHierarchy()) return false;
    UiSystem* ui = UiSystem::current();
    if (!ui) return true;
    GameObject* hit = ui->hitTest(centreOf(b));
    // The hit may be a child of the button, such as its label, or an object that contains it;
    // anything unrelated is covering it.
    return hit && (isUnder(hit, b.gameObject()) || isUnder(&b.gameObject(), *hit));
}

void ButtonNavigator::collect() {
    candidates_.clear();
    std::vector<Button*> all;
    gameObject().getComponentsInChildren(all);
    for (Button* b : all)
        if (reachable(*b)) candidates_.push_back(b);
}

void ButtonNavigator::focus(Button* b) {
    focused_ = b ? Ref<Button>(*b) : Ref<Button>();
    placeFrame();
}

void ButtonNavigator::move(glm::vec2 direction) {
    collect();
    if (candidates_.empty()) return focus(nullptr);
    Button* current = focused_.get();
    if (!current || !reachable(*current)) {
        // The first key press picks the button nearest the top left.
        Button* best = candidates_.front();
        for (Button* b : candidates_) {
            const glm::vec2 c = centreOf(*b), bc = centreOf(*best);
            // y grows upwards, so a high y and a low x win: (100, 500) scores 450 and beats (400,
            // 600) with 400.
            if (c.y - c.x * 0.5f > bc.y - bc.x * 0.5f) best = b;
        }
        return focus(best);
    }
    const glm::vec2 from = centreOf(*current);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : candidates_) {
        if (b == current) continue;
        const glm::vec2 d = centreOf(*b) - from;
        const float along = glm::dot(d, direction);
        // Drops buttons behind, or level to within one unit.
        if (along <= 1.0f) continue;
        // Distance off the line counts double: going right, an offset of (100, 0) scores 100 and
        // beats (60, 30) with 60 + 60 = 120.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        const float score = along + across * 2.0f;  // stay in line before going far
        if (score < bestScore) bestScore = score, best = b;
    }
    if (best) focus(best);
}

void ButtonNavigator::placeFrame() {
    Button* b = focused_.get();
    if (!b) {
        if (GameObject* f = frame_.get()) f->setActive(false);
        return;
    }
    GameObject* f = frame_.get();
    // Built on first use, and again whenever the reference has come back empty.
    if (!f) {
        f = &Engine::current().create("FocusFrame", &b->gameObject());
        f->addComponent<UiRect>().stretch();
        f->getComponent<UiRect>()->raycastTarget = false;
        // Four edges, so the button's face stays readable inside.
        const glm::vec2 mins[4] = {{0, 0}, {0, 1}, {0, 0}, {1, 0}}, maxs[4] = {{1, 0}, {1, 1}, {0, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            GameObject& edge = Engine::current().create("Edge", f);
            auto& r = edge.addComponent<UiRect>();
            r.anchorMin = mins[i];
            r.anchorMax = maxs[i];
            // The first two edges run along the width and the last two along the height, so the
            // pair of sizes swaps.
            r.sizeDelta = glm::vec2(i < 2 ? 12 : 6, i < 2 ? 6 : 12);
            r.raycastTarget = false;
            edge.addComponent<Image>().color = frameColor;
        }
        frame_ = *f;
    }
    f->setParent(&b->gameObject(), false);
    f->setActive(true);
}

void ButtonNavigator::update() {
    const bool left = Input::getKeyDown(Key::Left), right = Input::getKeyDown(Key::Right);
    const bool up = Input::getKeyDown(Key::Up), down = Input::getKeyDown(Key::Down);
    // Arrows are handled before the press, so both in one frame press the newly focused button.
    if (left) move({-1, 0});
    if (right) move({1, 0});
    if (up) move({0, 1});
    if (down) move({0, -1});
    if (Input::getKeyDown(Key::Return) || Input::getButtonDown("jump")) {
        Button* b = focused_.get();
        if (b && reachable(*b)) {
            if (UiSystem* ui = UiSystem::current()) ui->click(*b);
        }
    }
    if (Input::getKeyDown(Key::Escape) && onBack) onBack();
    // A focused button that went away (a dialog closed, a page changed) hands the frame back.
    if (Button* b = focused_.get(); b && !reachable(*b)) focus(nullptr);
}

}  // namespace kv
