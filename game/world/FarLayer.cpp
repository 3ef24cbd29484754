/*
 * Moves the layer with the view in x and z, then drifts its child pieces when there is wind.
 */
#include "game/world/FarLayer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

void FarLayer::lateUpdate() {
    auto* v = view.get();
    if (!v) return;
    const glm::vec3 at = v->transform().position();
    transform().localPosition = {at.x, height, at.z};
    if (wind == 0.0f) return;
    const float step = wind * kv::Time::deltaTime();
    for (kv::GameObject* piece : gameObject().children()) {
        float& x = piece->transform().localPosition.x;
        x += step;
        // Shifting by the full width keeps the overshoot: with wrapX 170, 171 becomes -169.
        if (x > wrapX) x -= 2 * wrapX;
        if (x < -wrapX) x += 2 * wrapX;
    }
}

}  // namespace korvane
