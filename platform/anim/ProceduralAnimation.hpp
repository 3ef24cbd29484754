#pragma once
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
    static float follow(float rate, float dt);

    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale{1.0f};
    bool restTaken = false;  // the rest pose is known only once started
};

}  // namespace kv
