#include "platform/ui/Text.hpp"

#include "platform/ui/FontAtlas.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiPainter.hpp"

namespace kv {

glm::vec2 Text::preferredSize() const {
    return TextLayout::measure(FontAtlas::shared(), text, fontSize, bold) * glm::vec2(1, lineSpacing);
}

TextStyle Text::styleAt(float unit) const {
    TextStyle s;
    s.px = fontSize * unit;
    s.align = alignment;
    s.color = color;
    s.bold = bold;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.outline = outline;
    s.outlineColor = outlineColor;
    s.outlineWidth = outlineWidth * unit;
    s.shadow = shadow;
    s.shadowColor = shadowColor;
    s.shadowOffset = shadowOffset * unit;
    return s;
}

void Text::paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) {
    TextStyle s = styleAt(frame.unit());
    s.color *= tint;
    painter.text(text, frame.screen(), s);
}

}  // namespace kv
