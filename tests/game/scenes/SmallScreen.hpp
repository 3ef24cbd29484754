#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Screen.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiLayout.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"

namespace korvane::testing {

// The small screen a phone held sideways gives: the smallest the game is laid out for. Panels keep
// clear of its edges (where a phone's corners and gesture bar are) and every control is big enough
// for a thumb.
inline constexpr int kSmallWidth = 800, kSmallHeight = 480;
inline constexpr float kEdge = 12;   // pixels between a panel and the screen's edge
inline constexpr float kThumb = 48;  // a control's least height in pixels at this size

struct SmallScreen : HeadlessGame {
    explicit SmallScreen(unsigned long long seed, std::vector<std::pair<std::string, std::string>> sets = {},
                         std::vector<ScriptedAction> presses = {}, SceneIndex scene = kRunScene)
        : HeadlessGame(seed, sized(std::move(sets)), std::move(presses), scene) {}
    ~SmallScreen() { kv::Screen::width = 1280, kv::Screen::height = 720; }

    static std::vector<std::pair<std::string, std::string>> sized(std::vector<std::pair<std::string, std::string>> sets) {
        kv::Screen::width = kSmallWidth;
        kv::Screen::height = kSmallHeight;
        return sets;
    }
};

inline kv::ScreenRect onScreen(const kv::GameObject& o) {
    kv::UiFrame f;
    EXPECT_TRUE(kv::UiLayout::frameOf(o, f)) << o.name;
    return f.screen();
}

inline bool insideSafeArea(const kv::ScreenRect& r) {
    return r.min.x >= kEdge && r.min.y >= kEdge && r.max.x <= kSmallWidth - kEdge && r.max.y <= kSmallHeight - kEdge;
}

inline bool overlap(const kv::ScreenRect& a, const kv::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline std::string placeOf(const kv::ScreenRect& r) {
    return "x " + std::to_string(int(r.min.x)) + "-" + std::to_string(int(r.max.x)) + ", y " +
           std::to_string(int(r.min.y)) + "-" + std::to_string(int(r.max.y));
}

// Every pair of the boxes lies apart on screen; each overlap is reported by name and place.
inline void expectApart(const std::vector<const kv::GameObject*>& boxes) {
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const kv::ScreenRect ra = onScreen(*boxes[a]), rb = onScreen(*boxes[b]);
            EXPECT_FALSE(overlap(ra, rb))
                << boxes[a]->name << " at " << placeOf(ra) << " over " << boxes[b]->name << " at " << placeOf(rb);
        }
}

// What is wrong with a panel's placement on the small screen, or "" when nothing is. A panel that
// fills the screen by design (a dimmed overlay) is held only to its controls.
inline std::string faultsOf(const kv::GameObject& panel, bool fillsTheScreen = false) {
    std::string faults;
    auto say = [&](const std::string& what, const kv::ScreenRect& r) { faults += what + " at " + placeOf(r) + "; "; };
    if (!fillsTheScreen && !insideSafeArea(onScreen(panel)))
        say(panel.name + " within " + std::to_string(int(kEdge)) + " px of the edge", onScreen(panel));
    std::vector<kv::Selectable*> controls;
    panel.getComponentsInChildren(controls);
    for (kv::Selectable* c : controls) {
        const kv::ScreenRect r = onScreen(c->gameObject());
        if (!insideSafeArea(r)) say(c->gameObject().name + " off the screen's safe area", r);
        if (r.height() < kThumb) say(c->gameObject().name + " " + std::to_string(int(r.height())) + " px high", r);
    }
    return faults;
}

// How much of whatever lies under a point still shows once `cover` and everything in it are drawn
// over it: the product of (1 - alpha) of each of their shown plates that holds the point. Below
// half a step of an 8-bit screen it cannot be seen.
inline constexpr float kUnseen = 0.5f / 255.0f;
inline float showThrough(const kv::GameObject& cover, glm::vec2 point) {
    if (!cover.activeSelf()) return 1.0f;
    float through = 1.0f;
    kv::UiFrame f;
    if (const auto* plate = cover.getComponent<kv::Image>();
        plate && plate->enabled && plate->fillAmount >= 1.0f && kv::UiLayout::frameOf(cover, f) && f.screen().contains(point))
        through *= 1.0f - plate->color.a;
    for (const kv::GameObject* c : cover.children()) through *= showThrough(*c, point);
    return through;
}

// The shown labels outside `cover` whose middles lie within `area`, with how much of each still
// shows through the cover, for those that can still be seen.
inline std::string labelsShowingThrough(kv::Engine& engine, const kv::GameObject& cover, const kv::ScreenRect& area) {
    std::string seen;
    for (kv::GameObject* o : engine.objects()) {
        auto* t = o->getComponent<kv::Text>();
        kv::UiFrame f;
        if (!t || !t->enabled || t->text.empty() || !o->activeInHierarchy() || !kv::UiLayout::frameOf(*o, f)) continue;
        bool inside = false;
        for (const kv::GameObject* p = o; p && !inside; p = p->parent()) inside = p == &cover;
        const glm::vec2 middle = (f.screen().min + f.screen().max) * 0.5f;
        if (inside || !area.contains(middle)) continue;
        if (const float through = showThrough(cover, middle); through > kUnseen)
            seen += o->name + " \"" + t->text + "\" " + std::to_string(int(through * 1000 + 0.5f)) + "/1000; ";
    }
    return seen;
}

}  // namespace korvane::testing
