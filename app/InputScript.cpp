/*
 * Turns textual actions into timed pointer, key and button input. Parsing gives each action a
 * first and a last frame; before every frame the player releases what ended on the frame before,
 * drops finished actions and then drives those whose range covers the frame. The jump and drag
 * positions are kept in members between press and release, so a release lands where its pointer
 * last was. Frames have to be handed over one by one, since a release is tied to one exact frame
 * number.
 */
#include "app/InputScript.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "game/player/JumpButton.hpp"
#include "platform/core/NumberText.hpp"
#include "platform/core/Quote.hpp"
#include "platform/input/Key.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

namespace {
// The whole text must be digits: "12x" stops before the end and fails, and a number too big for a
// long fails through ec. A minus sign parses, but the range check then refuses the value. `out`
// may already be overwritten when the answer is false.
bool frameNumber(std::string_view s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty() && out >= 1 && out <= kMaxFrames;
}
}  // namespace

bool InputScript::parse(const std::string& text, bool hold, ScriptedAction& out, std::string& error) {
    // The last '@' splits the text, and one at position 0 would leave the action empty.
    const auto at = text.rfind('@');
    const char* option = hold ? "--hold" : "--press";
    if (at == std::string::npos || at == 0) {
        error = std::string(option) + " needs " + (hold ? "ACTION@FROM-TO" : "ACTION@FRAME") + ", not " +
                kv::quoteForMessage(text);
        return false;
    }
    out.action = text.substr(0, at);
    if (!CombatActions::check(out.action, error)) return false;
    const std::string_view when = std::string_view(text).substr(at + 1);
    if (hold) {
        // Only the part after '@' is searched, so the dashes in "joystick:-0.7,-0.7@5-9" do no
        // harm: the frames are 5 and 9.
        const auto dash = when.find('-');
        if (dash == std::string_view::npos || !frameNumber(when.substr(0, dash), out.from) ||
            !frameNumber(when.substr(dash + 1), out.to) || out.to < out.from) {
            error = "--hold needs frames FROM-TO from 1 to " + std::to_string(kMaxFrames) + ", not " +
                    kv::quoteForMessage(when);
            return false;
        }
    } else {
        if (!frameNumber(when, out.from)) {
            error = "--press needs a frame from 1 to " + std::to_string(kMaxFrames) + ", not " + kv::quoteForMessage(when);
            return false;
        }
        // A press is a hold of one frame: "jump@10" goes down before frame 10 and up before frame
        // 11.
        out.to = out.from;
    }
    return true;
}

bool InputScript::parseDrag(const std::string& text, ScriptedAction& out, std::string& error) {
    // First '=' and last '@': "volume=0.5@100" gives the name "volume", the value 0.5 and frame
    // 100.
    const auto eq = text.find('='), at = text.rfind('@');
    if (eq == std::string::npos || eq == 0 || at == std::string::npos || at < eq) {
        error = "--drag needs NAME=VALUE@FRAME, not " + kv::quoteForMessage(text);
        return false;
    }
    const std::string value = text.substr(eq + 1, at - eq - 1);
    // Infinity and NaN are refused here, because the value ends up in a pointer position.
    if (!kv::parseFloat(value, out.value) || !std::isfinite(out.value)) {
        error = "--drag needs a number after '=', not " + kv::quoteForMessage(value);
        return false;
    }
    // A drag needs its own frame, the next for the move and one more for the release, so starting
    // at kMaxFrames - 2 puts the release at kMaxFrames.
    if (!frameNumber(std::string_view(text).substr(at + 1), out.from) || out.from > kMaxFrames - 2) {
        error = "--drag needs a frame from 1 to " + std::to_string(kMaxFrames - 2) + ", not " +
                kv::quoteForMessage(text.substr(at + 1));
        return false;
    }
    out.action = text.substr(0, eq);
    out.drag = true;
    out.to = out.from + 1;
    return true;
}

InputScript::InputScript(std::vector<ScriptedAction> actions, kv::ScriptedInput& input)
    : actions_(std::move(actions)), input_(input) {}

// Releases come before starts because a new jump or drag overwrites the stored pointer position
// that the old one's release still needs. An action with `to` 20 is finished at frame 21 and
// erased in the same call; skipping frame 21 would erase it without a release.
void InputScript::beforeFrame(kv::Engine& engine, long frame) {
    for (const ScriptedAction& a : actions_) {
        if (frame == a.to + 1) finish(a);
    }
    // A long soak adds thousands; the finished ones are done with.
    std::erase_if(actions_, [frame](const ScriptedAction& a) { return a.to < frame; });
    for (const ScriptedAction& a : actions_) {
        if (frame >= a.from && frame <= a.to) start(engine, a, frame);
    }
}

// False, with `at` untouched, when there is no jump control or it has no rectangle.
bool InputScript::jumpControlCentre(kv::Engine& engine, glm::vec2& at) const {
    auto* control = engine.findComponent<JumpButton>();
    if (!control) return false;
    auto* rect = control->gameObject().getComponent<kv::UiRect>();
    if (!rect) return false;
    at = rect->screenRect().center();
    return true;
}

// Down at the control's centre, then one move: to the slider's value, or by the value in pixels.
void InputScript::drag(kv::Engine& engine, const ScriptedAction& a, long frame) {
    kv::GameObject* o = engine.find(a.action);
    kv::UiRect* rect = o ? o->getComponent<kv::UiRect>() : nullptr;
    if (!rect) {
        // The object is looked up again on both frames of the drag, but the message is printed on
        // the first only.
        if (frame == a.from)
            std::fprintf(stderr, "korvane: frame %ld: nothing shown is named %s; drag ignored\n", frame,
                         kv::quoteForMessage(a.action).c_str());
        return;
    }
    const kv::ScreenRect r = rect->screenRect();
    if (frame == a.from) {
        dragPointer_ = r.center();
        input_.pointerDown(dragPointer_);
        return;
    }
    if (const auto* slider = o->getComponent<kv::Slider>()) {
        slider->pointFor(a.value, dragPointer_);
    } else {
        // The pointer still holds the centre from the frame before: x 200 with a value of -50
        // moves to 150.
        dragPointer_.x += a.value;
    }
    input_.setPointer(dragPointer_);
}

// The order decides what a name means: drags first, as theirs is an object's name, then the fixed
// words, fighting actions, keys, and last the operations of shown buttons.
void InputScript::start(kv::Engine& engine, const ScriptedAction& a, long frame) {
    if (a.drag) return drag(engine, a, frame);
    if (a.action == "loseFocus") {  // the window goes to the background
        if (frame == a.from) input_.loseFocus();
        return;
    }
    if (a.action == "jump") {
        if (frame != a.from) return;  // held down from the first frame to the last
        if (!jumpControlCentre(engine, jumpPointer_)) {
            std::fprintf(stderr, "korvane: frame %ld: no jump control is shown; 'jump' ignored\n", frame);
            return;
        }
        input_.pointerDown(jumpPointer_);
        return;
    }
    if (combat_.start(engine, a.action, frame, frame == a.from)) return;
    if (kv::Key key = kv::keyFromName(a.action); key != kv::Key::None) {
        if (frame == a.from) input_.press(key);
        return;
    }
    auto* ui = engine.system<kv::UiSystem>();
    kv::Button* button = ui ? ui->findButtonFor(a.action) : nullptr;
    // There is no first-frame check here, so a held button action clicks again on each frame of
    // its range.
    if (!button || !ui->click(*button))
        std::fprintf(stderr, "korvane: frame %ld: no shown button offers %s; ignored\n", frame,
                     kv::quoteForMessage(a.action).c_str());
}

void InputScript::finish(const ScriptedAction& a) {
    if (a.drag) {
        input_.pointerUp(dragPointer_);
    } else if (a.action == "jump") {
        // The position stored at the press is used, so the release doesn't depend on the control
        // still being shown.
        input_.pointerUp(jumpPointer_);
        return;
    }
    if (combat_.finish(a.action)) return;
    if (kv::Key key = kv::keyFromName(a.action); key != kv::Key::None) input_.release(key);
}

}  // namespace korvane
