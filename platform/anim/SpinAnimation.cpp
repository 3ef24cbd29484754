#include "platform/anim/SpinAnimation.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"

namespace kv {

void SpinAnimation::update() {
    if (!whileParameter.empty() && !parameter(whileParameter, while_)) return;  // holds where it stopped
    angle_ = std::fmod(angle_ + degreesPerSecond * frameTime(), 360.0f);
    // fmod keeps the sign, so a negative speed can leave -30, which becomes 330. The wrap keeps
    // the angle small however long it spins.
    if (angle_ < 0) angle_ += 360.0f;
    transform().setLocalRotation(restRotation * glm::angleAxis(glm::radians(angle_), unitAxis(axis)));
}

}  // namespace kv
