#include "platform/anim/PulseAnimation.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"

namespace kv {

void PulseAnimation::update() {
    if (!whileParameter.empty() && !parameter(whileParameter, while_)) {
        // Restarting the phase makes the next pulse begin at the rest scale, without a jump.
        phase_ = 0;
        factor_ = 1;
    } else {
        phase_ = std::fmod(phase_ + frameTime() * pulsesPerSecond, 1.0f);
        factor_ = 1.0f + amplitude * std::sin(6.2831853f * phase_);
    }
    transform().setLocalScale(restScale * factor_);
}

void PulseAnimation::onDisable() {
    factor_ = 1;
    phase_ = 0;
    // Before start() restScale is only the default 1 and would overwrite the object's own scale.
    if (restTaken) transform().setLocalScale(restScale);
}

}  // namespace kv
