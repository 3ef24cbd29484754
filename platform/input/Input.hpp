#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/input/Key.hpp"
#include "platform/input/Touch.hpp"

namespace kv {

// What the game asks of input, answered from the current InputSystem's state for this frame.
// With no input system every query answers "nothing". Nothing here allocates.
//
// Positions are drawable pixels with the origin at the bottom left (as the camera's
// worldToScreenPoint), so a pointer can be compared with a projected point directly.
struct Input {
    static bool getKey(Key key);
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);
    static bool anyKeyDown();

    // Button 0 is the primary pointer: the left mouse button, or the first finger on a phone.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    // The mouse wheel this frame, in notches: positive turned away from the player (scroll up).
    static float mouseScrollDelta();

    // "Mouse X" / "Mouse Y": the pointer's movement this frame (pixels x 0.1);
    // "Horizontal" / "Vertical": arrows or WASD, -1, 0 or 1. Other names read 0.
    static float getAxis(std::string_view name);

    static int touchCount();
    static Touch getTouch(int index);  // a default touch when out of range

    // Controller actions by name: "jump" (A button), "fire" (right trigger), "ultimate" (X),
    // "pause" (Start).
    static bool getButton(std::string_view action);
    static bool getButtonDown(std::string_view action);
    static bool getButtonUp(std::string_view action);

    static std::string_view textInput();  // UTF-8 typed this frame
    static void setTextInputActive(bool active);
    static bool quitRequested();
    static bool focusLost();  // this frame: the game went to the background  // the window was closed or the system asked to quit
};

}  // namespace kv
