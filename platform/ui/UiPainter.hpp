#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/UiDrawList.hpp"
#include "platform/ui/FontAtlas.hpp"
#include "platform/ui/ScreenRect.hpp"
#include "platform/ui/TextStyle.hpp"

namespace kv {

// Writes quads into the draw list. Takes rectangles with the origin at the bottom left (as the
// layout and the pointer use) and hands the renderer its top-left origin.
class UiPainter {
public:
    UiPainter(UiDrawList& list, const FontAtlas& font, float screenHeight)
        : list_(list), font_(font), height_(screenHeight) {}

    const FontAtlas& font() const { return font_; }

    void rect(const ScreenRect& r, glm::vec4 color, float fill = 1.0f);
    void text(std::string_view text, const ScreenRect& r, const TextStyle& style);

private:
    void glyphs(std::string_view text, const ScreenRect& r, const TextStyle& style);

    UiDrawList& list_;
    const FontAtlas& font_;
    float height_;
};

}  // namespace kv
