/*
 * Turns pointer positions into slider values and back, and paints the track, fill and handle. A
 * press or drag goes through follow(), which finds a 0..1 position along the handle's travel and
 * passes it by way of setNormalizedValue() to setValue(), where clamping and notification happen.
 * Reads clamp again, so a changed range shows at once without running a handler.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiPainter.hpp"

namespace kv {

float Slider::clampValue(float v) const {
    // std::clamp needs its bounds in order, so a range given backwards is sorted first. NaN would
    // slip through the clamp and becomes the low end.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float before = value();
    value_ = clampValue(v);
    if (value_ == before) return;
    // Handlers run from a copy, as one of them may bind another and so move the vector's storage.
    auto handlers = onValueChanged;
    for (auto& fn : handlers)
        if (fn) fn(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backwards range works: 7.5 in 10..0 gives -2.5 / -10
    // = 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::onPointerDown(const PointerEvent& e) {
    if (isInteractable()) follow(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (isInteractable()) follow(e.position);
}

void Slider::travel(const UiFrame& f, int& axis, float& lo, float& len) const {
    const ScreenRect r = f.screen();
    axis = horizontal() ? 0 : 1;
    // The handle's centre travels between half a handle in from each end.
    const float inset = handleSize * f.unit() * 0.5f;
    lo = r.min[axis] + inset;
    len = r.size()[axis] - 2 * inset;
}

void Slider::follow(glm::vec2 p) {
    UiFrame f;
    if (!UiLayout::frameOf(gameObject(), f)) return;
    int axis = 0;
    float lo = 0, len = 0;
    travel(f, axis, lo, len);
    // With lo 112 and len 176, a pointer at 156 gives 44 / 176 = 0.25. A handle as long as the
    // track leaves no travel, and the middle is taken.
    float t = len > 0 ? (p[axis] - lo) / len : 0.5f;
    if (reversed()) t = 1 - t;
    setNormalizedValue(t);
}

bool Slider::pointFor(float v, glm::vec2& at) const {
    UiFrame f;
    if (!UiLayout::frameOf(gameObject(), f)) return false;
    int axis = 0;
    float lo = 0, len = 0;
    travel(f, axis, lo, len);
    float t = maxValue == minValue ? 0 : std::clamp((clampValue(v) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
    if (reversed()) t = 1 - t;
    at = f.screen().center();
    at[axis] = lo + t * std::max(0.0f, len);
    return true;
}

void Slider::paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) {
    ScreenRect r = frame.screen();
    int axis = horizontal() ? 0 : 1;
    if (trackThickness > 0) {
        const int across = 1 - axis;
        const float centre = r.center()[across];
        const float half = std::min(trackThickness * frame.unit(), r.size()[across]) * 0.5f;
        r.min[across] = centre - half;
        r.max[across] = centre + half;
    }
    painter.rect(r, backgroundColor * tint);
    float hs = handleSize * frame.unit();
    float t = normalizedValue();
    // Must match travel(), or the handle would be drawn away from where follow() reads the
    // pointer.
    float lo = r.min[axis] + hs * 0.5f, len = std::max(0.0f, r.size()[axis] - hs);
    float at = reversed() ? lo + len * (1 - t) : lo + len * t;

    ScreenRect fill = r;
    if (reversed()) fill.min[axis] = at;
    else fill.max[axis] = at;
    if (t > 0) painter.rect(fill, fillColor * tint, t);

    if (hs > 0) {
        ScreenRect h = r;
        h.min[axis] = at - hs * 0.5f;
        h.max[axis] = at + hs * 0.5f;
        int across = 1 - axis;
        float grow = r.size()[across] * 0.25f;  // the handle stands a little proud of the track
        h.min[across] -= grow;
        h.max[across] += grow;
        painter.rect(h, handleColor * tint);
    }
}

}  // namespace kv
