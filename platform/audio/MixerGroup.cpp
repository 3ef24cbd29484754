/*
 * Converts a group's decibels to linear gain and multiplies it up the parents, so a silent group
 * mutes its children.
 */
#include "platform/audio/MixerGroup.hpp"

#include "platform/audio/Decibels.hpp"

namespace kv {

float MixerGroup::gain() const { return decibelsToGain(volumeDecibels); }

float MixerGroup::chainGain() const {
    float g = 1.0f;
    for (const MixerGroup* m = this; m; m = m->parent_) g *= m->gain();
    return g;
}

}  // namespace kv
