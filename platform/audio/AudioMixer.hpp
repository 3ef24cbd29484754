#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/MixerGroup.hpp"

namespace kv {

// Groups "Master", "Music" and "Effects" (both under Master), and float parameters exposed by name
// that set a group's volume in decibels: "volumeMain" drives Music, "volumeEffect" drives Effects,
// "volumeMaster" drives Master.
class AudioMixer {
public:
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    MixerGroup& master() { return *master_; }
    MixerGroup& music() { return *music_; }
    MixerGroup& effects() { return *effects_; }
    MixerGroup* group(std::string_view name);
    // Groups never move, so sources can keep pointers to them; parent null means under Master.
    MixerGroup& addGroup(std::string name, MixerGroup* parent = nullptr);

    void exposeParameter(std::string name, MixerGroup& group);
    // False (and nothing changes) for a name that is not exposed.
    bool setFloat(std::string_view name, float decibels);
    bool getFloat(std::string_view name, float& decibels) const;

private:
    struct Parameter {
        std::string name;
        MixerGroup* group;
    };
    const Parameter* parameter(std::string_view name) const;

    std::deque<MixerGroup> groups_;
    MixerGroup* master_;
    MixerGroup* music_;
    MixerGroup* effects_;
    std::vector<Parameter> parameters_;
};

}  // namespace kv
