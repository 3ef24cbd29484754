#include "platform/anim/ProceduralAnimation.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

namespace kv {

void ProceduralAnimation::start() {
    if (!animator) animator = Animator::findFor(gameObject());
    restPosition = transform().localPosition();
    restRotation = transform().localRotation();
    restScale = transform().localScale();
    restTaken = true;
}

float ProceduralAnimation::frameTime() const { return unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime(); }

const Animator* ProceduralAnimation::source() {
    if (const Animator* a = animator.get()) return a;
    animator = Animator::findFor(gameObject());
    return animator.get();
}

bool ProceduralAnimation::parameter(std::string_view name, Animator::Lookup& at) {
    const Animator* a = source();
    return a && a->getBool(name, at);
}

bool ProceduralAnimation::anyParameter(const std::vector<std::string>& names, std::vector<Animator::Lookup>& at) {
    const Animator* a = source();
    if (!a) return false;
    if (at.size() != names.size()) at.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        if (a->getBool(names[i], at[i])) return true;
    return false;
}

float ProceduralAnimation::follow(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

}  // namespace kv
