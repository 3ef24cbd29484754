/*
 * Adds up glyph advances for a line's width and combines the widest line with the line count for a
 * block's size.
 */
#include "platform/ui/TextLayout.hpp"

#include <algorithm>

namespace kv {

float TextLayout::lineWidth(const FontAtlas& font, std::string_view line, float px, bool bold) {
    float w = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < line.size();) {
        uint32_t cp = nextCodepoint(line, i);
        w += font.advance(cp, prev, px, bold);
        prev = cp;
    }
    return w;
}

glm::vec2 TextLayout::measure(const FontAtlas& font, std::string_view text, float px, bool bold, float wrapWidth) {
    float widest = 0;
    int lines = 0;
    // Empty text still counts as one line, because forEachLine() calls back at least once.
    forEachLine(font, text, px, bold, wrapWidth, [&](std::string_view, float w) {
        widest = std::max(widest, w);
        ++lines;
    });
    return {widest, float(lines) * font.lineHeight(px, bold)};
}

}  // namespace kv
