/*
 * Plays named combat actions through the scripted input: a key held down, a click on an interface
 * button, or a finger on the aim stick. start puts a key or finger down on the first frame and
 * finish lifts it, so those actions need both calls. The touch point is kept in between, so the
 * finger lifts where it went down.
 */
#include "app/CombatActions.hpp"

#include <algorithm>
#include <cstdio>

#include "game/player/JoystickPlayerExample.hpp"
#include "platform/core/NumberText.hpp"
#include "platform/core/Quote.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

namespace {
constexpr std::string_view kStick = "joystick:";

bool unitNumber(std::string_view s, float& out) {
    float v = 0;
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well;
    // out keeps its old value on failure.
    if (!kv::parseFloat(s, v) || !(v >= -1 && v <= 1)) return false;
    out = v;
    return true;
}

// The operation of the button a player presses for each.
std::string_view buttonFor(std::string_view action) {
    if (action == "boost") return "Power";
    if (action == "wings") return "Powerwing";
    return {};
}
}  // namespace

bool CombatActions::stickOffset(std::string_view action, glm::vec2& out) {
    if (!action.starts_with(kStick)) return false;
    const std::string_view xy = action.substr(kStick.size());
    // "joystick:0.5,-1" leaves "0.5,-1" here and gives (0.5, -1). X is stored before Y is read, so
    // out counts only when the result is true.
    const size_t comma = xy.find(',');
    return comma != std::string_view::npos && unitNumber(xy.substr(0, comma), out.x) &&
           unitNumber(xy.substr(comma + 1), out.y);
}

bool CombatActions::check(std::string_view action, std::string& error) {
    glm::vec2 unused;
    if (!action.starts_with(kStick) || stickOffset(action, unused)) return true;
    error = "joystick needs X,Y, each from -1 to 1, not " + kv::quoteForMessage(action.substr(kStick.size()));
    return false;
}

bool CombatActions::start(kv::Engine& engine, std::string_view action, long frame, bool firstFrame) {
    if (action == "fire") {
        if (firstFrame) input_.press(kv::Key::Space);
        return true;
    }
    if (action == "ultimate") {
        if (firstFrame) input_.press(kv::Key::Q);
        return true;
    }
    if (std::string_view op = buttonFor(action); !op.empty()) {
        auto* ui = engine.system<kv::UiSystem>();
        kv::Button* button = ui ? ui->findButtonFor(op) : nullptr;
        // A button that cannot be clicked is only reported; the action was recognised, so the
        // answer is still true.
        if (!button || !ui->click(*button))
            std::fprintf(stderr, "korvane: frame %ld: the %.*s button is not shown or none is owned; ignored\n", frame,
                         int(action.size()), action.data());
        return true;
    }
    glm::vec2 offset;
    if (!stickOffset(action, offset)) return false;
    if (!firstFrame) return true;  // the finger stays where it went down
    auto* aim = engine.findComponent<JoystickPlayerExample>();
    auto* rect = aim ? aim->gameObject().getComponent<kv::UiRect>() : nullptr;
    if (!rect) {
        std::fprintf(stderr, "korvane: frame %ld: no aim stick is shown; ignored\n", frame);
        return true;
    }
    const kv::ScreenRect r = rect->screenRect();
    // On a stick 200 wide and 100 high the reach is 50, so an offset of (0.5, -1) lands 25 right
    // of the centre and 50 below it.
    const float reach = std::min(r.width(), r.height()) * 0.5f;
    stickAt_ = r.center() + offset * reach;
    input_.touch(kStickFinger, kv::TouchPhase::Began, stickAt_);
    return true;
}

bool CombatActions::finish(std::string_view action) {
    if (action == "fire") {
        input_.release(kv::Key::Space);
    } else if (action == "ultimate") {
        input_.release(kv::Key::Q);
    } else if (action.starts_with(kStick)) {
        input_.touch(kStickFinger, kv::TouchPhase::Ended, stickAt_);
    } else {
        // A click leaves nothing to let go of, so this only tells whether the word names a button.
        return !buttonFor(action).empty();
    }
    return true;
}

}  // namespace korvane
