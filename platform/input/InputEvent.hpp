#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/input/Action.hpp"
#include "platform/input/Key.hpp"

namespace kv {

// One thing that happened at a device, as a backend reports it. Both backends speak only this,
// so a scripted run sees exactly the edges a device would give.
struct InputEvent {
    enum Type : uint8_t {
        KeyDown, KeyUp,
        MouseDown, MouseUp, MouseMove,  // button 0 left, 1 right, 2 middle
        MouseWheel,
        TouchDown, TouchMove, TouchUp, TouchCancel,
        ActionDown, ActionUp,
        Text,
        Quit,
        FocusLost,  // the window lost focus or was minimised: a phone's home button
    } type = Quit;
    Key key = Key::None;
    bool repeat = false;           // KeyDown from auto-repeat
    int button = 0;
    Action action = Action::Jump;
    int64_t finger = 0;            // the device's own finger id
    glm::vec2 position{0};         // drawable pixels, origin bottom left
    float scroll = 0;              // MouseWheel: notches, positive away from the player (up)
    std::string text;              // UTF-8, Text only

    InputEvent() = default;
    explicit InputEvent(Type t) : type(t) {}
};

}  // namespace kv
