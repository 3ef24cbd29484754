#include "platform/anim/SwingAnimation.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"

namespace kv {

void SwingAnimation::update() {
    const float dt = frameTime();
    const bool on = whileParameter.empty() || parameter(whileParameter, while_);
    // Only the weight eases; the phase below advances even while the bool is clear, so the swing
    // shrinks smoothly and resumes at whatever point the cycle has reached.
    weight_ += ((on ? 1.0f : 0.0f) - weight_) * follow(blendRate, dt);
    phase_ = std::fmod(phase_ + dt * swingsPerSecond, 1.0f);
    angle_ = amplitudeDegrees * weight_ * std::sin(6.2831853f * phase_);
    transform().setLocalRotation(restRotation * glm::angleAxis(glm::radians(angle_), unitAxis(axis)));
}

}  // namespace kv
