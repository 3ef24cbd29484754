/*
 * Draws a flat rectangle cut to the fill amount, and nothing at zero.
 */
#include "platform/ui/Image.hpp"

#include "platform/ui/UiPainter.hpp"

namespace kv {

void Image::paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) {
    ScreenRect r = frame.screen();
    float f = fillAmount;
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
        // For x from 100 to 300 and f = 0.25, this keeps 250 to 300; otherwise 100 to 150.
        if (fillFromEnd) r.min.x = r.max.x - r.width() * f;
        else r.max.x = r.min.x + r.width() * f;
    } else {
        if (fillFromEnd) r.min.y = r.max.y - r.height() * f;
        else r.max.y = r.min.y + r.height() * f;
    }
    painter.rect(r, color * tint, f);
}

}  // namespace kv
