/*
 * Finds the animator, records the rest pose and supplies the timing, parameter reads and smoothing
 * that the derived updates build on. Parameter reads go through source(), which repeats a failed
 * search only when its outcome could have changed.
 */
#include "platform/anim/ProceduralAnimation.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/SameBits.hpp"
#include "platform/core/Time.hpp"

namespace kv {

// An override must call this before using the rest pose, which otherwise still holds its defaults.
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
    if (stillMissing()) return nullptr;
    animator = Animator::findFor(gameObject());
    if (animator) return animator.get();
    missedAt_ = Animator::made();
    // Cleared before the walk, so the early return for a deep line leaves no half-written record
    // that stillMissing() would trust.
    missedDepth_ = 0;
    size_t depth = 0;
    for (const GameObject* o = &gameObject(); o; o = o->parent(), ++depth) {
        if (depth == kLineKept) return nullptr;  // too deep to keep: nothing kept
        missedLine_[depth] = o->id();
    }
    missedDepth_ = depth;
    return nullptr;
}

bool ProceduralAnimation::stillMissing() const {
    if (missedDepth_ == 0 || missedAt_ != Animator::made()) return false;
    size_t i = 0;
    for (const GameObject* o = &gameObject(); o; o = o->parent(), ++i)
        if (i == missedDepth_ || !(o->id() == missedLine_[i])) return false;
    // A line that is now shorter than the recorded one also counts as changed.
    return i == missedDepth_;
}

bool ProceduralAnimation::parameter(std::string_view name, Animator::Lookup& at) {
    const Animator* a = source();
    return a && a->getBool(name, at);
}

bool ProceduralAnimation::anyParameter(const std::vector<std::string>& names, std::vector<Animator::Lookup>& at) {
    const Animator* a = source();
    if (!a) return false;
    // Lookups pair with names by index, so the sizes must match before the loop.
    if (at.size() != names.size()) at.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        if (a->getBool(names[i], at[i])) return true;
    return false;
}

float ProceduralAnimation::follow(float rate, float dt) const {
    if (!sameBits(rate, followRate_) || !sameBits(dt, followDt_)) {
        followRate_ = rate;
        followDt_ = dt;
        // Exponential decay makes the result independent of frame rate: at rate 10, one 0.1 s step
        // covers about 0.632 of the gap, as do two of 0.05 s. The zeros the cache starts with are
        // already a correct entry, since a zero rate and time give 0.
        followed_ = 1.0f - std::exp(-rate * dt);
    }
    return followed_;
}

const glm::vec3& ProceduralAnimation::unitAxis(const glm::vec3& axis) const {
    // The flag matters because axisFor_ starts as a zero vector, which a caller's axis could match
    // before anything was worked out.
    if (!axisMade_ || !sameBits(axis, axisFor_)) {
        axisFor_ = axis;
        unitAxis_ = glm::normalize(axis);
        axisMade_ = true;
    }
    return unitAxis_;
}

}  // namespace kv
