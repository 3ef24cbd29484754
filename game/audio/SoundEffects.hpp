#pragma once
#include "platform/audio/AudioClip.hpp"

namespace korvane {

// The game's sound effects, made in code from the engine's synthesis tools. Each call builds a
// fresh clip named after the sound; the same call always yields the same samples.
class SoundEffects {
public:
    using AudioClip = kv::AudioClip;

    static AudioClip run();        // "RUN": two servo footsteps, loops seamlessly
    static AudioClip jump();       // "JUMP": rising blip
    static AudioClip land();       // "LAND": a low knock of feet on the track
    static AudioClip death();      // "DEATH": falling noisy crash
    static AudioClip thunder();    // "THUNDER": crack, then rumble
    static AudioClip click();      // "CLICK": UI click
    static AudioClip notify();     // "NOTIFY": level-up chime
    static AudioClip explosion();  // "EXPLOSION"
    static AudioClip shoot();      // "SHOOT": arm-gun zap
    static AudioClip pickup();     // "PICKUP": power-up taken
    static AudioClip coin();       // "COIN": Battery gained
};

}  // namespace korvane
