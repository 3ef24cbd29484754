#pragma once
#include <string>
#include <vector>

namespace kv {

// A sound held in memory: mono float samples at the engine's one output rate.
//
// A clip can also be promised: its length known, its samples made by a recipe only when a device
// is first about to sound it (making every sound at start-up cost more than the whole first frame,
// and a headless or muted run never needs one). Timing without a device reads only the length.
// Samples are made once, on the game thread, before the clip is handed to the audio thread, and
// never change after that, so the audio thread reads them without a lock.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;
    using Recipe = AudioClip (*)();

    static constexpr size_t samplesIn(double seconds) { return size_t(seconds * sampleRate + 0.5); }

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples);
    AudioClip(std::string name, size_t sampleCount, Recipe recipe);  // promised, made by makeSamples()

    const std::string& name() const { return name_; }
    // Empty until made. Only the audio thread and code that made the clip read these.
    const std::vector<float>& samples() const { return samples_; }
    size_t sampleCount() const { return sampleCount_; }
    float length() const { return float(sampleCount_) / float(sampleRate); }  // seconds

    bool made() const { return recipe_ == nullptr; }
    // Game thread only, and before any voice of this clip reaches a device.
    void makeSamples() const;

private:
    std::string name_;
    size_t sampleCount_ = 0;
    mutable std::vector<float> samples_;
    mutable Recipe recipe_ = nullptr;  // null once made
};

}  // namespace kv
