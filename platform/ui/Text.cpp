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
    // The floor keeps labels readable on a small screen; a panel scaled away to nothing takes its
    // labels with it instead of leaving them piled up at full size where it shrank to.
    s.fontSize = unit > 0 ? std::max(s.fontSize * unit, kMinimumPixels) : 0.0f;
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
