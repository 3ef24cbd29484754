#pragma once
#include "platform/audio/AudioClip.hpp"

namespace korvane {

// The two music loops, composed in code. Both lengths are whole bars of whole samples and every
// tail wraps to the start, so looping them has no seam.
class Music {
public:
    using AudioClip = kv::AudioClip;

    static AudioClip run();       // "MUSIC_RUN": 8 bars at 147 bpm, A minor, arpeggio + bass + drums
    static AudioClip gameOver();  // "MUSIC_GAMEOVER": 4 slow bars at 70 bpm, A minor pad and bells

    static constexpr size_t runSamples = 4500 * 16 * 8;     // 8 bars of sixteenths at 147 bpm
    static constexpr size_t gameOverSamples = 37800 * 4 * 4;  // 4 bars of beats at 70 bpm
};

}  // namespace korvane
