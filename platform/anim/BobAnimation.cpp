#include "platform/anim/BobAnimation.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"

namespace kv {

void BobAnimation::update() {
    const float dt = frameTime();
    const bool air = anyParameter(airParameters, airAt_);
    const bool run = !air && parameter(runParameter, runAt_);
    const float k = follow(blendRate, dt);
    run_ += ((run ? 1.0f : 0.0f) - run_) * k;
    air_ += ((air ? 1.0f : 0.0f) - air_) * k;
    phase_ = std::fmod(phase_ + dt * stepsPerSecond, 1.0f);

    // One arch per step: up from the ground and back down, never below the rest height.
    const float bob = bobHeight * std::fabs(std::sin(3.14159265f * phase_)) * run_;
    const float lean = runLeanDegrees * run_ + airLeanDegrees * air_;
    Transform& t = transform();
    t.setLocalPosition(restPosition + glm::vec3(0.0f, bob, 0.0f));
    t.setLocalRotation(restRotation * glm::angleAxis(glm::radians(lean), glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace kv
