#pragma once
#include "platform/anim/ProceduralAnimation.hpp"

namespace kv {

// Turns at a constant rate about a local axis: pick-ups, fans, the reconnect spinner.
class SpinAnimation : public ProceduralAnimation {
public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float degreesPerSecond = 90.0f;
    std::string whileParameter;  // empty: always; otherwise only while this bool is set

    void update() override;
    float angle() const { return angle_; }  // degrees, 0..360

private:
    float angle_ = 0;
    Animator::Lookup while_;
};

}  // namespace kv
