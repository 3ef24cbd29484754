#include "platform/audio/AudioClip.hpp"

namespace kv {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

}  // namespace kv
