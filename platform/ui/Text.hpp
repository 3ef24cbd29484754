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
// Its look is a TextStyle in reference pixels (fontSize, color, alignment, shadow ...).
class Text : public UiElement, public TextStyle {
public:
    // Smaller than this a label cannot be read on a phone, however small the canvas scales.
    static constexpr float kMinimumPixels = 14.0f;

    std::string text;

    Text() = default;
    explicit Text(std::string s, float size = 24) : text(std::move(s)) { fontSize = size; }

    // The unwrapped size of the text in reference pixels.
    glm::vec2 preferredSize() const;
    // The style at `unit` screen pixels per reference pixel.
    TextStyle styleAt(float unit) const;

    void paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) override;
};

}  // namespace kv
