#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.hpp"
#include "platform/core/Ref.hpp"

namespace kv {

// Shared ground of the animations made in code: the animator they read, the clock they run on,
// and the pose the object had when it started, which they animate around.
class ProceduralAnimation : public Component {
public:
    // Unset: the first Animator on this object or a parent, looked for again while there is none
    // (the robot's animator is added at run time, maybe after its parts started).
    Ref<Animator> animator;
    bool unscaledTime = false;  // true: keeps moving while the game is paused

    void start() override;

protected:
    float frameTime() const;
    const Animator* source();
    // A bool of the animator, false without one; `at` keeps where the name was found.
    bool parameter(std::string_view name, Animator::Lookup& at);
    bool anyParameter(const std::vector<std::string>& names, std::vector<Animator::Lookup>& at);
    // Fraction of the way to move towards a target this frame, for a smoothing rate in 1/s.
    float follow(float rate, float dt) const;
    // glm::normalize(axis), kept for the axis it was worked out for.
    const glm::vec3& unitAxis(const glm::vec3& axis) const;

private:
    bool stillMissing() const;
    // A search for the animator that found none: how many animators there were then and the
    // objects it looked on, this one and its parents (kept in place, so a clone that wakes
    // allocates nothing; a deeper line is searched each time). Until an animator is made or the
    // line changes, the answer is the same.
    static constexpr size_t kLineKept = 8;
    uint64_t missedAt_ = 0;
    std::array<ObjectId, kLineKept> missedLine_{};
    size_t missedDepth_ = 0;  // 0: nothing kept
    // follow()'s last answer, for the rate and frame time it was worked out for.
    mutable float followRate_ = 0, followDt_ = 0, followed_ = 0;
    mutable glm::vec3 axisFor_{0.0f}, unitAxis_{0.0f};
    mutable bool axisMade_ = false;

protected:
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale{1.0f};
    bool restTaken = false;  // the rest pose is known only once started
};

}  // namespace kv
