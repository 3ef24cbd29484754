/*
 * Moves the layer under the view once a frame, then drifts its child pieces within the layer's own
 * space.
 */
#include "game/world/FarLayer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

void FarLayer::lateUpdate() {
    auto* v = view.get();
    if (!v) return;
    const glm::vec3 at = v->transform().position();
    transform().setLocalPosition({at.x, height, at.z});
    if (wind == 0.0f) return;
    const float step = wind * kv::Time::deltaTime();
    for (kv::GameObject* piece : gameObject().children()) {
        glm::vec3 p = piece->transform().localPosition();
        p.x += step;
        // Shifting by the full width keeps the overshoot, so spacing holds: with wrapX 170, 171
        // becomes -169.
        if (p.x > wrapX) p.x -= 2 * wrapX;
        if (p.x < -wrapX) p.x += 2 * wrapX;
        piece->transform().setLocalPosition(p);
    }
}

}  // namespace korvane
