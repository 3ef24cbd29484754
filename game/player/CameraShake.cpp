/*
 * Jitters the camera's local x and y once a frame until the duration has passed, then restores the
 * local position it started from.
 */
#include "game/player/CameraShake.hpp"

#include "game/common/ReducedFlashing.hpp"
#include "platform/core/Random.hpp"

namespace korvane {

kv::Routine CameraShake::Shake(float duration, float magnitude) {
    const glm::vec3 rest = transform().localPosition();
    if (reducedFlashing()) magnitude *= kReducedShake;
    float elapsed = 0;
    while (elapsed < duration) {
        // A magnitude of 0.1 keeps x and y within 0.2 of zero.
        transform().setLocalPosition({kv::Random::decoration().range(-2.0f, 2.0f) * magnitude,
                                      kv::Random::decoration().range(-2.0f, 2.0f) * magnitude, rest.z});
        elapsed += kv::Time::deltaTime();
        co_await kv::nextFrame();
    }
    transform().setLocalPosition(rest);
}

}  // namespace korvane
