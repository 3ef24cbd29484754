/*
 * Keeps a tree of volume groups and a table of names that point into it. setFloat and getFloat
 * resolve a name to its group and use that group's decibels directly, so the value has no second
 * copy to keep in step.
 */
#include "platform/audio/AudioMixer.hpp"

namespace kv {

AudioMixer::AudioMixer() {
    // Added directly because addGroup falls back on master_, which has no value yet.
    master_ = &groups_.emplace_back("Master", nullptr);
    music_ = &addGroup("Music");
    effects_ = &addGroup("Effects");
    exposeParameter("volumeMaster", *master_);
    exposeParameter("volumeMain", *music_);
    exposeParameter("volumeEffect", *effects_);
}

MixerGroup* AudioMixer::group(std::string_view name) {
    for (auto& g : groups_)
        if (g.name() == name) return &g;
    return nullptr;
}

MixerGroup& AudioMixer::addGroup(std::string name, MixerGroup* parent) {
    // A deque keeps references valid as it grows at the end; a vector would leave master_ and the
    // table dangling.
    return groups_.emplace_back(std::move(name), parent ? parent : master_);
}

void AudioMixer::exposeParameter(std::string name, MixerGroup& group) {
    for (auto& p : parameters_)
        if (p.name == name) {
            // Exposing a known name again redirects it to the new group.
            p.group = &group;
            return;
        }
    parameters_.push_back({std::move(name), &group});
}

const AudioMixer::Parameter* AudioMixer::parameter(std::string_view name) const {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::setFloat(std::string_view name, float decibels) {
    const Parameter* p = parameter(name);
    if (!p) return false;
    p->group->volumeDecibels = decibels;
    return true;
}

bool AudioMixer::getFloat(std::string_view name, float& decibels) const {
    const Parameter* p = parameter(name);
    if (!p) return false;
    decibels = p->group->volumeDecibels;
    return true;
}

}  // namespace kv
