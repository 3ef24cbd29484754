/*
 * Turns rectangles and styled text into quads appended to the draw list, where later quads lie
 * over earlier ones. Input rectangles have y pointing up, and both rect() and glyphs() flip them
 * with the screen height. text() has glyphs() append the letters, then adds shadow and outline
 * copies and reorders the run so that the letters come last.
 */
#include "platform/ui/UiPainter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/TextLayout.hpp"

namespace kv {

void UiPainter::rect(const ScreenRect& r, glm::vec4 color, float fill) {
    if (color.a <= 0 || r.width() <= 0 || r.height() <= 0) return;
    UiQuad q;
    // The flip swaps the edges: on a 720 high screen, y 100..150 becomes 570..620.
    q.min = {r.min.x, height_ - r.max.y};
    q.max = {r.max.x, height_ - r.min.y};
    q.color = color;
    q.fill = fill;
    list_.quads.push_back(q);
}

void UiPainter::text(std::string_view text, const ScreenRect& r, const TextStyle& style) {
    if (text.empty() || !font_.ready() || style.fontSize <= 0) return;
    // Kept as an index, since appending can move the quads and would invalidate an iterator.
    size_t first = list_.quads.size();
    glyphs(text, r, style);
    size_t count = list_.quads.size() - first;
    if (count == 0 || (!style.outline && !style.shadow)) return;

    // Effects are copies of the glyphs drawn beneath them: append, then move ahead of the text.
    auto copies = [&](glm::vec2 offset, glm::vec4 color) {
        for (size_t i = 0; i < count; ++i) {
            UiQuad q = list_.quads[first + i];
            q.min += offset;
            q.max += offset;
            // Multiplying by the glyph's alpha makes the effects fade along with the text.
            q.color = glm::vec4(glm::vec3(color), color.a * list_.quads[first + i].color.a);
            list_.quads.push_back(q);
        }
    };
    // The style's offset has y up and quads have y down, so {2, -2} moves the copy by {2, 2}.
    if (style.shadow) copies({style.shadowOffset.x, -style.shadowOffset.y}, style.shadowColor);
    if (style.outline) {
        float w = style.outlineWidth;
        static constexpr glm::vec2 kDirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                               {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                               {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
        for (auto d : kDirs) copies(d * w, style.outlineColor);
    }
    // Five letters with both effects are followed by 45 copies. Rotating by five puts the shadow
    // first, the outline over it and the letters on top.
    auto begin = list_.quads.begin() + long(first);
    std::rotate(begin, begin + long(count), list_.quads.end());
}

void UiPainter::glyphs(std::string_view text, const ScreenRect& r, const TextStyle& style) {
    const float px = style.fontSize;
    const float lh = font_.lineHeight(px, style.bold) * style.lineSpacing;
    const float wrapWidth = style.wrap ? r.width() : 0.0f;

    // A first pass counts the lines, because middle and bottom alignment need the block's height
    // before a glyph can be placed.
    int lines = 0;
    TextLayout::forEachLine(font_, text, px, style.bold, wrapWidth, [&](std::string_view, float) { ++lines; });
    float block = float(lines) * lh;

    float top = height_ - r.max.y;  // in the renderer's top-left terms from here on
    int v = verticalOf(style.alignment), h = horizontalOf(style.alignment);
    // A block taller than the rect runs out evenly at both ends: 140 in 100 starts 20 above the
    // top.
    if (v == 1) top += (r.height() - block) * 0.5f;
    else if (v == 2) top += r.height() - block;
    float baseline = top + font_.ascent(px, style.bold);

    TextLayout::forEachLine(font_, text, px, style.bold, wrapWidth, [&](std::string_view line, float width) {
        float x = r.min.x;
        if (h == 1) x += (r.width() - width) * 0.5f;
        else if (h == 2) x = r.max.x - width;
        // Whole pixels keep the glyph edges where the atlas drew them.
        float pen = std::round(x);
        float y = std::round(baseline);
        uint32_t prev = 0;
        for (size_t i = 0; i < line.size();) {
            uint32_t cp = nextCodepoint(line, i);
            pen += font_.kerning(prev, cp, px, style.bold);
            float scale = 0;
            const FontAtlas::Glyph& g = font_.glyph(cp, px, style.bold, scale);
            if (g.visible && style.color.a > 0) {
                UiQuad q;
                q.min = {pen + g.boxMin.x * scale, y + g.boxMin.y * scale};
                q.max = {pen + g.boxMax.x * scale, y + g.boxMax.y * scale};
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                q.color = style.color;
                q.textured = true;
                list_.quads.push_back(q);
            }
            // Kerning was already added to the pen above, so no previous codepoint is passed here.
            // Glyphs that draw nothing still move the pen.
            pen += font_.advance(cp, 0, px, style.bold);
            prev = cp;
        }
        baseline += lh;
    });
}

}  // namespace kv
