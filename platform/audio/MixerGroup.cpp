#include "platform/audio/MixerGroup.hpp"

#include "platform/audio/Decibels.hpp"

namespace kv {

float MixerGroup::gain() const {
    if (!(volumeDecibels == seenDecibels_)) {  // NaN never matches: worked out each time
        seenDecibels_ = volumeDecibels;
        seenGain_ = decibelsToGain(volumeDecibels);
    }
    return seenGain_;
}

float MixerGroup::chainGain() const {
    float g = 1.0f;
    for (const MixerGroup* m = this; m; m = m->parent_) g *= m->gain();
    return g;
}

}  // namespace kv
