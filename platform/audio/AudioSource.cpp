#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/GameObject.hpp"

namespace kv {

namespace {
std::vector<AudioSource*>& registry() {
    static std::vector<AudioSource*> r;
    return r;
}
uint64_t g_nextId = 1;
}  // namespace

const std::vector<AudioSource*>& AudioSource::all() { return registry(); }

AudioSource::AudioSource() : id_(g_nextId++) {
    registry().push_back(this);
    // Room for the one-shots of a frame, taken with the source: a pooled enemy's first hit in a
    // fight then allocates nothing.
    pendingOneShots_.reserve(4);
}

AudioSource::~AudioSource() {
    // Order kept (ids ascending), so AudioSystem can look sources up by id with a binary search.
    auto& r = registry();
    r.erase(std::find(r.begin(), r.end(), this));
}

void AudioSource::setVolume(float v) { volume_ = v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    playingClip_ = clip;
    position_ = 0;
    ++playSerial_;
}

void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    pendingOneShots_.push_back({oneShot, std::max(0.0f, volumeScale)});
}

void AudioSource::stop() {
    playing_ = false;
    playingClip_ = nullptr;
    position_ = 0;
    liveOneShots_ = 0;
    pendingOneShots_.clear();
    ++stopSerial_;
}

float AudioSource::time() const { return playing_ ? float(position_ / AudioClip::sampleRate) : 0.0f; }

void AudioSource::onEnable() {
    if (playOnAwake && !playing_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace kv
