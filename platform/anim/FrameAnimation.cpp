/*
 * Places the object from rest at the pose interpolated for one animator parameter, and reports
 * alpha only when it changes. Without an animator the parameter counts as 0.
 */
#include "platform/anim/FrameAnimation.hpp"

#include "platform/core/GameObject.hpp"

namespace kv {

FrameAnimation::Key FrameAnimation::sample(float at) const {
    if (keys.empty()) return Key{at};
    if (at <= keys.front().at) return keys.front();
    if (at >= keys.back().at) return keys.back();
    // The two returns above leave `at` strictly between the first and last keys, so this search
    // stops inside the list.
    size_t i = 1;
    while (keys[i].at < at) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.at - a.at;
    const float f = span > 0 ? (at - a.at) / span : 1.0f;
    // With keys at 0 and 0.5, `at` 0.2 gives f = 0.4.
    return Key{at, glm::mix(a.offset, b.offset, f), a.scale + (b.scale - a.scale) * f, a.alpha + (b.alpha - a.alpha) * f};
}

void FrameAnimation::update() {
    const Animator* a = source();
    const Key k = sample(a ? a->getFloat(parameterName) : 0.0f);
    Transform& t = transform();
    t.setLocalPosition(restPosition + k.offset);
    t.setLocalScale(restScale * k.scale);
    if (k.alpha != alpha_) {
        alpha_ = k.alpha;
        if (onAlpha) onAlpha(alpha_);
    }
}

}  // namespace kv
