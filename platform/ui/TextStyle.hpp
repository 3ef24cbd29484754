#pragma once
#include <glm/glm.hpp>

#include "platform/ui/TextAlign.hpp"

namespace kv {

// How a run of text is drawn. Sizes are in the units of whoever holds the style: reference
// pixels on a label, screen pixels once the label has scaled it for drawing (Text::styleAt).
struct TextStyle {
    float fontSize = 24;
    TextAlign alignment = TextAlign::MiddleCenter;
    glm::vec4 color{1};
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool outline = false;
    glm::vec4 outlineColor{0, 0, 0, 1};
    float outlineWidth = 1.5f;
    bool shadow = false;
    glm::vec4 shadowColor{0, 0, 0, 0.5f};
    glm::vec2 shadowOffset{2, -2};  // right and down
};

}  // namespace kv
