#pragma once
#include <glm/glm.hpp>

namespace kv {

class GameObject;

// What a component receives in onPointerDown/Up/Click. Positions are drawable pixels with the
// origin at the bottom left, as Input::mousePosition().
struct PointerEvent {
    int pointerId = -1;              // -1 the mouse, otherwise the touch's fingerId
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};      // where this pointer went down
    glm::vec2 delta{0};              // movement since the previous frame
    GameObject* target = nullptr;    // the object the event is sent to
};

}  // namespace kv
