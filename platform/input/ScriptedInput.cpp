/*
 * Queues scripted input as InputEvent records and hands them over at the next poll(), in the order
 * they were fed. The feeding methods only append; what an event means for held keys, edges or
 * touches is settled by the receiver. A press and a release fed before the same poll therefore
 * both arrive in that frame.
 */
#include "platform/input/ScriptedInput.hpp"

namespace kv {

void ScriptedInput::poll(std::vector<InputEvent>& out) {
    // Appends, since out may already hold another backend's events; clearing the queue afterwards
    // delivers each event once.
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

void ScriptedInput::press(Key key) {
    InputEvent e{InputEvent::KeyDown};
    e.key = key;
    queue_.push_back(e);
}

void ScriptedInput::release(Key key) {
    InputEvent e{InputEvent::KeyUp};
    e.key = key;
    queue_.push_back(e);
}

void ScriptedInput::setPointer(glm::vec2 pos) {
    InputEvent e{InputEvent::MouseMove};
    e.position = pos;
    queue_.push_back(e);
}

// Carries its own position, so no setPointer() is needed first.
void ScriptedInput::pointerDown(glm::vec2 pos, int button) {
    InputEvent e{InputEvent::MouseDown};
    e.position = pos;
    e.button = button;
    queue_.push_back(e);
}

void ScriptedInput::pointerUp(glm::vec2 pos, int button) {
    InputEvent e{InputEvent::MouseUp};
    e.position = pos;
    e.button = button;
    queue_.push_back(e);
}

void ScriptedInput::scroll(float notches) {
    InputEvent e{InputEvent::MouseWheel};
    e.scroll = notches;
    queue_.push_back(e);
}

void ScriptedInput::touch(int finger, TouchPhase phase, glm::vec2 pos) {
    InputEvent e;
    // A new event's type starts as Quit, so each phase that reaches the queue has to set its own.
    switch (phase) {
        case TouchPhase::Began: e.type = InputEvent::TouchDown; break;
        case TouchPhase::Moved: e.type = InputEvent::TouchMove; break;
        case TouchPhase::Ended: e.type = InputEvent::TouchUp; break;
        case TouchPhase::Canceled: e.type = InputEvent::TouchCancel; break;
        case TouchPhase::Stationary: return;
    }
    e.finger = finger;
    e.position = pos;
    queue_.push_back(e);
}

void ScriptedInput::pressAction(Action a) {
    InputEvent e{InputEvent::ActionDown};
    e.action = a;
    queue_.push_back(e);
}

void ScriptedInput::releaseAction(Action a) {
    InputEvent e{InputEvent::ActionUp};
    e.action = a;
    queue_.push_back(e);
}

void ScriptedInput::type(std::string_view utf8) {
    InputEvent e{InputEvent::Text};
    // Copied, because the caller's text may be gone by the time poll() runs.
    e.text = std::string(utf8);
    queue_.push_back(e);
}

void ScriptedInput::requestQuit() { queue_.push_back(InputEvent{InputEvent::Quit}); }
void ScriptedInput::loseFocus() { queue_.push_back(InputEvent{InputEvent::FocusLost}); }

}  // namespace kv
