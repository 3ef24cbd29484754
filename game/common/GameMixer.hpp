#pragma once
#include "platform/audio/AudioMixer.hpp"

namespace korvane {

// The game's one mixer: music and effects groups whose volumes the settings set in decibels.
inline kv::AudioMixer& gameMixer() {
    static kv::AudioMixer mixer;
    return mixer;
}

}  // namespace korvane
