#include "app/Monkey.hpp"

#include <fmt/format.h>

#include "game/meta/RosterTurnPad.hpp"
#include "game/run/GameManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

namespace {
// At 60 frames a second: a control about every half second, held up to two thirds of one, a drag
// about every five seconds where something can be dragged, and a shown button about every ten
// seconds, rare enough that a run still gets somewhere between a MENU and a RESTART.
constexpr unsigned kControlOneIn = 30, kDragOneIn = 300, kButtonOneIn = 600;
constexpr long kLongestHold = 40;
// The roster's robot turns two degrees a pixel: up to 150 pixels either way stays within a turn,
// and 20 at least is more than its own slow spin.
constexpr int kLeastTurn = 20, kMostTurn = 150;
// The run's controls; the boost and wings buttons come with the shown buttons when they show.
constexpr const char* kControls[] = {"jump", "fire", "ultimate", "joystick:-0.7,-0.7", "joystick:0.5,0.9",
                                     "Escape", "loseFocus"};
}  // namespace

void Monkey::beforeFrame(kv::Engine& engine, long frame) {
    ScriptedAction a;
    a.from = a.to = frame;
    if (rng_() % kButtonOneIn == 0) {
        choices_.clear();
        if (auto* ui = engine.system<kv::UiSystem>()) ui->shownOperations(choices_);
        if (choices_.empty()) return;
        a.action = choices_[rng_() % choices_.size()];
    } else if (rng_() % kDragOneIn == 0) {
        if (!chooseDrag(engine, a)) return;
        a.drag = true;
        a.to = frame + 1;
        drags_.push_back(a);
    } else if (rng_() % kControlOneIn == 0) {
        a.action = kControls[rng_() % std::size(kControls)];
        a.to += long(rng_() % kLongestHold);
    } else {
        return;
    }
    script_.add(std::move(a));
}

bool Monkey::chooseDrag(kv::Engine& engine, ScriptedAction& a) {
    struct Target {
        const kv::GameObject* object;
        const kv::Slider* slider;  // null: the roster's turning robot
    };
    auto* ui = engine.system<kv::UiSystem>();
    if (!ui) return false;
    // Only what a finger pressing its centre would reach: a page over the roster hides its robot.
    auto reachable = [ui](const kv::GameObject* o) {
        const auto* rect = o->getComponent<kv::UiRect>();
        if (!rect) return false;
        for (const kv::GameObject* hit = ui->hitTest(rect->screenRect().center()); hit; hit = hit->parent())
            if (hit == o) return true;
        return false;
    };
    std::vector<Target> targets;
    for (const kv::GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy()) continue;
        const auto* slider = o->getComponent<kv::Slider>();
        const auto* pad = o->getComponent<RosterTurnPad>();
        if (slider && slider->isInteractable() && reachable(o)) targets.push_back({o, slider});
        if (pad && pad->isInteractable() && reachable(o)) targets.push_back({o, nullptr});
    }
    if (targets.empty()) return false;
    const Target& t = targets[rng_() % targets.size()];
    a.action = t.object->name;
    if (t.slider) {
        a.value = std::uniform_real_distribution<float>(t.slider->minValue, t.slider->maxValue)(rng_);
    } else {
        const int pixels = std::uniform_int_distribution<int>(kLeastTurn, kMostTurn)(rng_);
        a.value = float(rng_() % 2 ? pixels : -pixels);
    }
    return true;
}

bool StuckWatch::afterFrame(kv::Engine& engine, float dt, std::string& why) {
    const GameManager* gm = GameManager::instance;
    const std::string& scene = engine.activeScene().name;
    const int level = gm ? gm->dificultLevel : -1;
    const float distance = gm ? gm->countDistance : -1;
    // Menus, pauses, slowed introductions, the game-over panel and the "not enough Battery" notice
    // over a comeback (its countdown stands still until the notice is closed) all wait for the
    // player.
    auto shows = [](const kv::Ref<kv::GameObject>& panel) { return panel && panel->activeInHierarchy(); };
    const bool waiting = !gm || gm->countPaused || kv::Time::timeScale() != 1.0f || shows(gm->gameOverUI) ||
                         shows(gm->notEnoughSection);
    if (waiting || scene != scene_ || level != level_ || distance != distance_) {
        scene_ = scene;
        level_ = level;
        distance_ = distance;
        still_ = 0;
        return true;
    }
    still_ += dt;
    if (still_ < limit_ || reported_) return true;
    reported_ = true;
    why = fmt::format("stuck for {:.0f} s of game time in scene {} at level {}, distance {:.1f} m", still_, scene,
                      level, distance);
    return false;
}

}  // namespace korvane
