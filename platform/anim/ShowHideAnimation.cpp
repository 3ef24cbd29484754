#include "platform/anim/ShowHideAnimation.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"

namespace kv {

void ShowHideAnimation::start() {
    // Must come first: apply() scales from the restScale recorded here.
    ProceduralAnimation::start();
    showing_ = startShown;
    amount_ = startShown ? 1.0f : 0.0f;
    apply();
}

void ShowHideAnimation::update() {
    if (anyParameter(hideParameters, hide_))
        showing_ = false;
    else if (anyParameter(showParameters, show_))
        showing_ = true;
    const float target = showing_ ? 1.0f : 0.0f;
    // Exact comparison works because the clamping below lands on precisely 0 or 1; a settled panel
    // then skips apply().
    if (amount_ == target) return;
    const float stepSize = duration > 0 ? frameTime() / duration : 1.0f;
    amount_ = showing_ ? std::min(1.0f, amount_ + stepSize) : std::max(0.0f, amount_ - stepSize);
    apply();
}

void ShowHideAnimation::apply() {
    // Halfway, amount 0.5 eases to 0.75, so a hiddenScale of 0.6 gives 0.9 of the rest scale,
    // while alpha is 0.5.
    const float eased = 1.0f - (1.0f - amount_) * (1.0f - amount_);
    transform().setLocalScale(restScale * (hiddenScale + (1.0f - hiddenScale) * eased));
    if (onAlpha) onAlpha(amount_);
}

}  // namespace kv
