#pragma once
#include <cstdint>
#include <vector>

namespace kv {

class AudioClip;

// One sounding clip inside the mixer.
struct Voice {
    uint64_t owner = 0;   // AudioSource serial id
    uint32_t serial = 0;  // the owner's play serial (clip) or stop serial (one-shot) it belongs to
    bool oneShot = false;
    const AudioClip* clip = nullptr;
    double position = 0;  // in samples, fractional when pitched
    float rate = 1.0f;    // pitch
    float gain = 1.0f;    // target: source volume x one-shot scale x group chain x listener
    float appliedGain = 1.0f;  // what the last buffer ended on; ramps to `gain` to avoid clicks
    float volumeScale = 1.0f;
    bool loop = false;
    bool finished = false;
};

// Sums voices into an interleaved stereo float buffer: linear-interpolated resampling for pitch,
// per-buffer gain ramps, and a soft clip on the sum. Not locked: the owner serialises access.
class SoftwareMixer {
public:
    static constexpr float maxRate = 3.0f;

    std::vector<Voice>& voices() { return voices_; }
    const std::vector<Voice>& voices() const { return voices_; }

    // Overwrites `frames` stereo frames of `out`. Voices that run out are marked finished.
    void render(float* out, int frames);
    // Moves every voice on by `frames` output frames without producing sound (the headless device).
    void advance(double frames);
    void removeFinished();

    // Identity up to 0.8 (a single full-level clip passes untouched), then bends smoothly towards
    // 1 so loud sums never wrap or square off.
    static float softClip(float x);

private:
    bool step(Voice& v, double frames) const;  // false once a one-off voice passes its end
    std::vector<float> scratch_;
    std::vector<Voice> voices_;
};

}  // namespace kv
