#pragma once
#include "platform/anim/ProceduralAnimation.hpp"

namespace kv {

// Breathes the object's scale around its rest scale: warnings, ready indicators, the shield.
// Switching the component off puts the rest scale back.
class PulseAnimation : public ProceduralAnimation {
public:
    float amplitude = 0.12f;  // fraction of the rest scale
    float pulsesPerSecond = 2.0f;
    std::string whileParameter;  // empty: always

    void update() override;
    void onDisable() override;
    float factor() const { return factor_; }  // current scale over rest scale

private:
    float phase_ = 0, factor_ = 1;
    Animator::Lookup while_;
};

}  // namespace kv
