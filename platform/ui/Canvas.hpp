#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace kv {

// The root of a screen-space interface. Everything below it is laid out in reference pixels
// and scaled to the screen: the scale is a blend, in log space, of the width and height ratios
// to the reference resolution (0 follows the width, 1 the height), so a layout made at
// 1280x720 keeps its proportions on other screens.
//
// Canvases draw in sortOrder (higher on top), equal orders in the order they were made. A
// canvas below another canvas is an ordinary part of the outer one.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    Canvas();
    ~Canvas() override;

    float scaleFactor() const;  // screen pixels per reference pixel for kv::Screen
    static float scaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);

    static const std::vector<Canvas*>& all();  // every live canvas, in the order made
};

}  // namespace kv
