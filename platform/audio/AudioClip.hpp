#pragma once
#include <string>
#include <vector>

namespace kv {

// A sound held in memory: mono float samples at the engine's one output rate. Immutable once built,
// so the audio thread can read it while the game thread goes on.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    size_t sampleCount() const { return samples_.size(); }
    float length() const { return float(samples_.size()) / float(sampleRate); }  // seconds

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace kv
