/*
 * Holds one process-wide volume that AudioSystem multiplies into its voice gains.
 */
#include "platform/audio/AudioListener.hpp"

#include <algorithm>

namespace kv {

namespace {
float g_volume = 1.0f;
}

float AudioListener::volume() { return g_volume; }
// The comparison is false for NaN, which therefore becomes 0.
void AudioListener::setVolume(float v) { g_volume = v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

}  // namespace kv
