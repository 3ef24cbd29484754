#pragma once
#include "platform/anim/ProceduralAnimation.hpp"

namespace kv {

// A robot's body while it runs and jumps: a step bob and a forward lean while "run" is set, a
// backward lean while any airborne parameter is set (airborne wins), easing between the poses.
class BobAnimation : public ProceduralAnimation {
public:
    std::string runParameter = "run";
    std::vector<std::string> airParameters{"jump", "jumpFly", "jumpWithpower"};
    float stepsPerSecond = 3.4f;
    float bobHeight = 0.08f;     // local units at the top of a step
    float runLeanDegrees = 8.0f;  // about the local x axis; positive leans forward
    float airLeanDegrees = -12.0f;
    float blendRate = 10.0f;     // 1/s

    void update() override;

    float runWeight() const { return run_; }
    float airWeight() const { return air_; }

private:
    float run_ = 0, air_ = 0;
    float phase_ = 0;  // in steps
    Animator::Lookup runAt_;
    std::vector<Animator::Lookup> airAt_{airParameters.size()};  // made with it, as ShowHideAnimation's
};

}  // namespace kv
