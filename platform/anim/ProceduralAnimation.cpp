#include "platform/anim/ProceduralAnimation.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

namespace kv {

void ProceduralAnimation::start() {
    if (!animator) animator = Animator::findFor(gameObject());
    restPosition = transform().localPosition;
    restRotation = transform().localRotation;
    restScale = transform().localScale;
    restTaken = true;
}

float ProceduralAnimation::frameTime() const { return unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime(); }

const Animator* ProceduralAnimation::source() {
    if (!animator) animator = Animator::findFor(gameObject());
    return animator.get();
}

bool ProceduralAnimation::parameter(std::string_view name) {
    const Animator* a = source();
    return a && a->getBool(name);
}

bool ProceduralAnimation::anyParameter(const std::vector<std::string>& names) {
    for (const auto& n : names)
        if (parameter(n)) return true;
    return false;
}

float ProceduralAnimation::follow(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

}  // namespace kv
