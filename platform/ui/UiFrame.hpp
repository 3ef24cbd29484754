#pragma once
#include <glm/glm.hpp>

#include "platform/ui/ScreenRect.hpp"

namespace kv {

// Where an interface object sits: its rectangle in its own units (reference pixels) and the
// mapping from those units to screen pixels, screen = origin + scale * local. Parents' scales
// compose, so a panel scaled by an animation scales its whole contents.
struct UiFrame {
    ScreenRect local;
    glm::vec2 origin{0};
    glm::vec2 scale{1};

    glm::vec2 toScreen(glm::vec2 p) const { return origin + scale * p; }
    glm::vec2 toLocal(glm::vec2 screen) const { return (screen - origin) / scale; }
    ScreenRect screen() const { return ScreenRect::of(toScreen(local.min), toScreen(local.max)); }
    // Pixels per reference pixel, for sizes (fonts, outlines) that do not stretch.
    float unit() const { return glm::abs(scale.y); }
};

}  // namespace kv
