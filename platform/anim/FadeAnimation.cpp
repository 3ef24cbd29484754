/*
 * Moves one alpha linearly towards covered or clear and reports changes to the callback. The start
 * sets the first value, and update then steps it through setAlpha, which drops unchanged values.
 */
#include "platform/anim/FadeAnimation.hpp"

#include <algorithm>

namespace kv {

void FadeAnimation::start() {
    ProceduralAnimation::start();
    alpha_ = std::clamp(startAlpha, 0.0f, 1.0f);
    if (onAlpha) onAlpha(alpha_);
}

void FadeAnimation::setAlpha(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    if (a == alpha_) return;
    alpha_ = a;
    if (onAlpha) onAlpha(alpha_);
}

void FadeAnimation::update() {
    float target;
    if (parameter(fadeInParameter, fadeIn_))
        target = 1.0f;
    else if (parameter(fadeOutParameter, fadeOut_))
        target = 0.0f;
    else
        return;
    // A 0.1 s frame with duration 0.5 steps by 0.2.
    const float stepSize = duration > 0 ? frameTime() / duration : 1.0f;
    setAlpha(alpha_ < target ? std::min(target, alpha_ + stepSize) : std::max(target, alpha_ - stepSize));
}

}  // namespace kv
