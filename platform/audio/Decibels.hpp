#pragma once
#include <algorithm>
#include <cmath>

namespace kv {

// Mixer volumes are decibels; -80 dB is the floor the volume sliders reach and means silence.
constexpr float silentDecibels = -80.0f;
constexpr float maxDecibels = 20.0f;

inline float decibelsToGain(float db) {
    if (!(db > silentDecibels)) return 0.0f;  // NaN counts as silent too
    return std::pow(10.0f, std::min(db, maxDecibels) / 20.0f);
}

inline float gainToDecibels(float gain) {
    if (gain <= 0.0f) return silentDecibels;
    return std::max(silentDecibels, 20.0f * std::log10(gain));
}

}  // namespace kv
