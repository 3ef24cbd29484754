#include "platform/audio/AudioClip.hpp"

#include "platform/core/Log.hpp"

namespace kv {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), sampleCount_(samples.size()), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, size_t sampleCount, Recipe recipe)
    : name_(std::move(name)), sampleCount_(sampleCount), recipe_(recipe) {}

void AudioClip::makeSamples() const {
    if (made()) return;
    samples_ = recipe_().samples_;
    recipe_ = nullptr;
    // The mixer plays what was made; timing without a device would follow the promise. A test
    // holds every recipe to its promise, so this only speaks up for a recipe edited without it.
    if (samples_.size() != sampleCount_)
        Log::info("audio: clip {} made {} samples, promised {}", name_, samples_.size(), sampleCount_);
}

}  // namespace kv
