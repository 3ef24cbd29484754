#pragma once

namespace kv {

// The global audio volume, applied after every group. The pause and the connection watch set it
// to 0 and back to 1. A new AudioSystem puts it back to 1.
class AudioListener {
public:
    static float volume();
    static void setVolume(float v);  // clamped to 0..1
};

}  // namespace kv
