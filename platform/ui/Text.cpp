#include "platform/ui/Text.hpp"

#include <algorithm>

#include "platform/ui/FontAtlas.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiPainter.hpp"

namespace kv {

glm::vec2 Text::preferredSize() const {
    return TextLayout::measure(FontAtlas::shared(), text, fontSize, bold) * glm::vec2(1, lineSpacing);
}

TextStyle Text::styleAt(float unit) const {
    TextStyle s = *this;
    s.fontSize = std::max(s.fontSize * unit, kMinimumPixels);
    s.outlineWidth *= unit;
    s.shadowOffset *= unit;
    return s;
}

void Text::paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) {
    TextStyle s = styleAt(frame.unit());
    s.color *= tint;
    painter.text(text, frame.screen(), s);
}

}  // namespace kv
