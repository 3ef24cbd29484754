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
bool before(const AudioSource* s, uint64_t id) { return s->serialId() < id; }
// Both lists are kept in creation order (ids ascending), so AudioSystem can look a source up by id
// with a binary search and hands sounds to the mixer in the same order whatever the list.
void eraseFrom(std::vector<AudioSource*>& list, const AudioSource* s) {
    auto it = std::lower_bound(list.begin(), list.end(), s->serialId(), before);
    if (it != list.end() && *it == s) list.erase(it);
}
}  // namespace

const std::vector<AudioSource*>& AudioSource::all() { return registry(); }
std::vector<AudioSource*>& AudioSource::soundingList() {
    static std::vector<AudioSource*> r = [] {
        std::vector<AudioSource*> v;
        v.reserve(64);  // a fight's sounds come and go without allocating
        return v;
    }();
    return r;
}
const std::vector<AudioSource*>& AudioSource::sounding() { return soundingList(); }

void AudioSource::markSounding() {
    if (listed_) return;
    listed_ = true;
    auto& list = soundingList();
    list.insert(std::lower_bound(list.begin(), list.end(), id_, before), this);
}

AudioSource::AudioSource() : id_(g_nextId++) {
    registry().push_back(this);
    // Room for the one-shots of a frame, taken with the source: a pooled enemy's first hit in a
    // fight then allocates nothing.
    pendingOneShots_.reserve(4);
}

AudioSource::~AudioSource() {
    eraseFrom(registry(), this);
    if (listed_) eraseFrom(soundingList(), this);
}

void AudioSource::setVolume(float v) { volume_ = v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    playingClip_ = clip;
    position_ = 0;
    ++playSerial_;
    markSounding();
}

void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    pendingOneShots_.push_back({oneShot, std::max(0.0f, volumeScale)});
    markSounding();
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
