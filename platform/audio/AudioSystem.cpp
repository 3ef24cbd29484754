/*
 * Carries sounds between the AudioSource objects of the game thread and the voices that the device
 * callback renders. Each handOver sends new starts, stops and gains to the voices, and readBack
 * returns positions and endings to the sources. The mutex guards the voice list, which both
 * threads use. Serials tie a voice to the play or stop count it was made under, so one left from
 * an earlier play is recognised as stale.
 */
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
// Relies on the registry being in ascending id order. Null means the source is gone, which a voice
// can outlive until the next handOver.
AudioSource* sourceById(uint64_t id) {
    const auto& all = AudioSource::all();
    auto it = std::lower_bound(all.begin(), all.end(), id,
                               [](const AudioSource* s, uint64_t v) { return s->serialId() < v; });
    return it != all.end() && (*it)->serialId() == id ? *it : nullptr;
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
    const auto& sources = AudioSource::all();
    std::lock_guard lock(mutex_);
    if (advanceFrames > 0) voices_.advance(advanceFrames);
    // The counts are rebuilt from the voices each time, so one-shots that ended simply drop out.
    for (AudioSource* s : sources) s->liveOneShots_ = 0;
    for (const Voice& v : voices_.voices()) {
        AudioSource* s = sourceById(v.owner);
        if (!s) continue;
        if (v.oneShot) {
            // A one-shot carries the stop serial of its start, so a stop() since then makes it no
            // longer count.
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
    // Comes after the loop because a source learns of an ending from its finished voice; removed
    // earlier, the source would stay playing.
    voices_.removeFinished();
}

void AudioSystem::handOver() {
    const auto& sources = AudioSource::all();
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
    auto baseGain = [&](const AudioSource& s) {
        return s.volume_ * (s.output ? s.output->chainGain() : 1.0f) * listener;
    };

    // One lock covers the removal and the additions, so a restarted clip changes voices between
    // two callbacks, with no gap or overlap.
    std::lock_guard lock(mutex_);
    auto& voices = voices_.voices();
    std::erase_if(voices, [](const Voice& v) {
        const AudioSource* s = sourceById(v.owner);
        if (!s) return true;  // its source was destroyed
        // If play() raises the serial from 1 to 2, the voice with 1 goes here and one with 2 is
        // added below.
        return v.oneShot ? v.serial != s->stopSerial_ : !(s->playing_ && v.serial == s->playSerial_);
    });
    for (Voice& v : voices) {
        // Cannot be null: voices without a source were erased just above, under the same lock.
        const AudioSource& s = *sourceById(v.owner);
        v.rate = s.pitch;
        v.gain = baseGain(s) * v.volumeScale;
        if (!v.oneShot) v.loop = s.loop;
    }
    for (AudioSource* s : sources) {
        // Several play() calls since the last hand-over give one voice, carrying the latest
        // serial.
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
            // Counted at once, since the pending list is about to be cleared and isPlaying() would
            // otherwise read false until the next readBack.
            ++s->liveOneShots_;
        }
        s->pendingOneShots_.clear();
    }
}

}  // namespace kv
