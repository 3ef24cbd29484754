#pragma once
#include <glm/glm.hpp>

namespace kv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are drawable pixels with the origin at the bottom left.
// fingerId is the lowest number free when the finger went down, so the first finger is 0.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace kv
