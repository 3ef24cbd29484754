#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputBackend.hpp"
#include "platform/input/Touch.hpp"

namespace kv {

// Input for headless runs, replays and tests: whatever is fed before a frame arrives in that
// frame, through the same edge logic as a device. Positions are drawable pixels, origin bottom
// left.
class ScriptedInput : public InputBackend {
public:
    ScriptedInput() { queue_.reserve(64); }  // a frame's presses queue without allocating
    void poll(std::vector<InputEvent>& out) override;
    void setTextInput(bool active) override { textInputActive_ = active; }
    bool textInputActive() const { return textInputActive_; }

    void press(Key key);
    void release(Key key);
    void tap(Key key) { press(key); release(key); }  // down and up within one frame

    void setPointer(glm::vec2 pos);                       // the mouse moves there
    void pointerDown(glm::vec2 pos, int button = 0);
    void pointerUp(glm::vec2 pos, int button = 0);
    void scroll(float notches);  // the mouse wheel, positive up

    // Began, Moved, Ended or Canceled for a finger; Stationary is what a finger that gets no
    // event does, so it is ignored here.
    void touch(int finger, TouchPhase phase, glm::vec2 pos);

    void pressAction(Action a);
    void releaseAction(Action a);
    void type(std::string_view utf8);
    void requestQuit();
    void loseFocus();

private:
    std::vector<InputEvent> queue_;
    bool textInputActive_ = false;
};

}  // namespace kv
