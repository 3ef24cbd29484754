#pragma once
#include "platform/anim/ProceduralAnimation.hpp"

namespace kv {

// Swings back and forth about a local axis while a bool is set (wings flap on "Play") and eases
// back to rest when it is cleared.
class SwingAnimation : public ProceduralAnimation {
public:
    glm::vec3 axis{0.0f, 0.0f, 1.0f};
    float amplitudeDegrees = 35.0f;
    float swingsPerSecond = 4.0f;
    std::string whileParameter = "Play";  // empty: always
    float blendRate = 12.0f;              // 1/s

    void update() override;
    float angle() const { return angle_; }  // degrees from rest

private:
    float weight_ = 0, phase_ = 0, angle_ = 0;
    Animator::Lookup while_;
};

}  // namespace kv
