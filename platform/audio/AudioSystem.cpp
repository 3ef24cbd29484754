#include "platform/audio/AudioSystem.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SdlAudioDevice.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace kv {

namespace {
// Every voice's source is among the sounding ones, unless it was destroyed.
AudioSource* sourceById(const std::vector<AudioSource*>& sounding, uint64_t id) {
    auto it = std::lower_bound(sounding.begin(), sounding.end(), id,
                               [](const AudioSource* s, uint64_t v) { return s->serialId() < v; });
    return it != sounding.end() && (*it)->serialId() == id ? *it : nullptr;
}
}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::create(bool headless, bool mute) {
    auto sys = std::make_unique<AudioSystem>();
    sys->muted_ = mute;
    if (headless || mute) return sys;
    std::string error;
    // The callback keeps this plain pointer; returning the unique_ptr moves only the owner, not
    // the system it points to.
    AudioSystem* raw = sys.get();
    sys->device_ = SdlAudioDevice::open([raw](float* out, int frames) { raw->mix(out, frames); }, error);
    if (!sys->device_) {
        static bool logged = false;
        if (!logged) Log::info("audio: no sound device ({}), playing silently", error);
        logged = true;
    }
    return sys;
}

AudioSystem::AudioSystem() {
    AudioListener::setVolume(1.0f);
    voices_.voices().reserve(64);
}

// The device goes first, while the mutex and voices its callback uses still exist.
AudioSystem::~AudioSystem() { device_.reset(); }

size_t AudioSystem::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.voices().size();
}

void AudioSystem::mix(float* stereo, int frames) {
    std::lock_guard lock(mutex_);
    voices_.render(stereo, frames);
}

void AudioSystem::beginFrame() {
    // Sounds started between frames (start-up, tests) count from this frame, like those started
    // in the previous frame's updates.
    handOver();
    // With a device the callback moves the voices on, so advancing here too would count the time
    // twice. Without one, the frame's real time stands in for it, and a paused game's sounds still
    // end.
    readBack(device_ ? 0.0 : double(Time::unscaledDeltaTime()) * sampleRate);
}

void AudioSystem::endFrame() { handOver(); }

void AudioSystem::readBack(double advanceFrames) {
    const auto& sources = AudioSource::sounding();
    std::lock_guard lock(mutex_);
    if (advanceFrames > 0) voices_.advance(advanceFrames);
    for (AudioSource* s : sources) s->liveOneShots_ = 0;
    for (const Voice& v : voices_.voices()) {
        AudioSource* s = sourceById(sources, v.owner);
        if (!s) continue;
        if (v.oneShot) {
            if (!v.finished && v.serial == s->stopSerial_) ++s->liveOneShots_;
        } else if (s->playing_ && v.serial == s->playSerial_) {
            if (v.finished) {
                s->playing_ = false;
                s->playingClip_ = nullptr;
                s->position_ = 0;
            } else {
                s->position_ = v.position;
            }
        }
    }
    voices_.removeFinished();
}

void AudioSystem::handOver() {
    // Only a source that was asked to sound can be sounding; the rest have nothing to hand over.
    auto& sources = AudioSource::soundingList();
    for (AudioSource* s : sources)
        if (!s->enabled && s->isPlaying()) s->stop();  // switching the component off silences it
    // Clips a device is about to sound for the first time are made here, outside the lock, so the
    // audio thread never waits on synthesis. Without a device only their length is needed.
    if (device_)
        for (AudioSource* s : sources) {
            if (s->playing_ && s->pushedSerial_ != s->playSerial_) s->playingClip_->makeSamples();
            for (const auto& shot : s->pendingOneShots_) shot.clip->makeSamples();
        }
    const float listener = AudioListener::volume();
    // The sounds of a frame go through a group or two: each chain is worked out once.
    const MixerGroup* lastGroup = nullptr;
    float lastChain = 1.0f;
    auto baseGain = [&](const AudioSource& s) {
        if (s.output && s.output != lastGroup) {
            lastGroup = s.output;
            lastChain = s.output->chainGain();
        }
        return s.volume_ * (s.output ? lastChain : 1.0f) * listener;
    };

    std::lock_guard lock(mutex_);
    auto& voices = voices_.voices();
    // Voices whose source was destroyed, stopped or restarted go; the rest take its live settings.
    size_t kept = 0;
    for (size_t i = 0; i < voices.size(); ++i) {
        Voice& v = voices[i];
        const AudioSource* s = sourceById(sources, v.owner);
        if (!s || (v.oneShot ? v.serial != s->stopSerial_ : !(s->playing_ && v.serial == s->playSerial_))) continue;
        v.rate = s->pitch;
        v.gain = baseGain(*s) * v.volumeScale;
        if (!v.oneShot) v.loop = s->loop;
        if (kept != i) voices[kept] = v;
        ++kept;
    }
    voices.resize(kept);
    for (AudioSource* s : sources) {
        if (s->playing_ && s->pushedSerial_ != s->playSerial_) {
            Voice v;
            v.owner = s->id_;
            v.serial = s->playSerial_;
            v.clip = s->playingClip_;
            v.rate = s->pitch;
            v.gain = v.appliedGain = baseGain(*s);
            v.loop = s->loop;
            voices.push_back(v);
            s->pushedSerial_ = s->playSerial_;
        }
        for (const auto& shot : s->pendingOneShots_) {
            Voice v;
            v.owner = s->id_;
            v.serial = s->stopSerial_;
            v.oneShot = true;
            v.clip = shot.clip;
            v.rate = s->pitch;
            v.volumeScale = shot.volumeScale;
            v.gain = v.appliedGain = baseGain(*s) * shot.volumeScale;
            voices.push_back(v);
            ++s->liveOneShots_;
        }
        s->pendingOneShots_.clear();
    }
    // What sounds now has a voice; a source with none leaves the list until it is played again.
    std::erase_if(sources, [](AudioSource* s) {
        if (s->isPlaying()) return false;
        s->listed_ = false;
        return true;
    });
}

}  // namespace kv
