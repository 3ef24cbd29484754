#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/TextAlign.hpp"
#include "platform/ui/TextStyle.hpp"
#include "platform/ui/UiElement.hpp"

namespace kv {

// A label drawn inside its rect. Sizes are reference pixels (they scale with the canvas). Lines
// break at "\n" and, with wrap on, at the rect's width; text that does not fit runs past the
// rect rather than being cut. A label lets the pointer through to what lies beneath it.
// For a label in the 3D world, put a WorldAnchor on it or on an object above it.
class Text : public UiElement {
public:
    std::string text;
    float fontSize = 24;
    glm::vec4 color{1};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool outline = false;
    glm::vec4 outlineColor{0, 0, 0, 1};
    float outlineWidth = 1.5f;
    bool shadow = false;
    glm::vec4 shadowColor{0, 0, 0, 0.5f};
    glm::vec2 shadowOffset{2, -2};

    Text() = default;
    explicit Text(std::string s, float size = 24) : text(std::move(s)), fontSize(size) {}

    // The unwrapped size of the text in reference pixels.
    glm::vec2 preferredSize() const;
    // The style at `unit` screen pixels per reference pixel.
    TextStyle styleAt(float unit) const;

    void paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) override;
};

}  // namespace kv
