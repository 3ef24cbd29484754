/*
 * Keeps a registry that each canvas joins when constructed and leaves when destroyed, and derives
 * the reference-to-screen scale.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.hpp"

namespace kv {

namespace {
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

Canvas::Canvas() { registry().push_back(this); }
Canvas::~Canvas() { std::erase(registry(), this); }

const std::vector<Canvas*>& Canvas::all() { return registry(); }

float Canvas::scaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // A 2560x720 screen against 1280x720 gives w = 1 and h = 0, so match 0.5 returns exp2(0.5),
    // about 1.41.
    float w = std::log2(screen.x / reference.x);
    float h = std::log2(screen.y / reference.y);
    float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

float Canvas::scaleFactor() const {
    return scaleFactorFor({float(Screen::width), float(Screen::height)}, referenceResolution, matchWidthOrHeight);
}

}  // namespace kv
