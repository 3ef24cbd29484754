/*
 * Swells the object along half a sine wave that play restarts.
 */
#include "game/meta/RewardFlourish.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace korvane {

void RewardFlourish::play() {
    // A replay mid-swell keeps the old rest scale, or the object would stay enlarged.
    if (!playing()) rest_ = transform().localScale();
    elapsed_ = 0;
    if (auto* s = source.get(); s && sound) s->playOneShot(sound);
}

void RewardFlourish::update() {
    if (!playing()) return;
    elapsed_ += kv::Time::unscaledDeltaTime();
    // Capped at 1, so the last frame's sine is about 0: rest scale.
    const float t = std::min(elapsed_ / duration, 1.0f);
    transform().setLocalScale(rest_ * (1.0f + swell * std::sin(t * 3.14159265f)));
}

}  // namespace korvane
