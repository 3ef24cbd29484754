/*
 * Plays the robot's clips on up to four audio sources. start() finds the object's own source and
 * adds two voices, so it has to run before the run, jump, hurt and landing calls can be heard; a
 * missing source or voice leaves them silent. The fourth source is added at the first death.
 */
#include "game/player/SoundManager.hpp"

#include "game/audio/GameClips.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"

namespace korvane {

void SoundManager::start() {
    audioSource = gameObject().getComponent<kv::AudioSource>();
    auto addVoice = [this](float volume) -> kv::AudioSource& {
        auto& voice = gameObject().addComponent<kv::AudioSource>();
        voice.playOnAwake = false;
        voice.setVolume(volume);
        if (auto* s = audioSource.get()) voice.output = s->output;
        return voice;
    };
    jumpVoice = &addVoice(jumpVolume);
    landVoice = &addVoice(landVolume);
    gameObject().engine().awakePending();
}

void SoundManager::setVolume(float v) {
    if (auto* s = audioSource.get()) s->setVolume(v);
}

void SoundManager::setPitch(float p) {
    if (auto* s = audioSource.get()) s->pitch = p;
    if (auto* v = jumpVoice.get()) v->pitch = p;
}

// Can be called over and over for the run: the clip is set again, but play() waits until the
// source is silent, so the footsteps are not restarted. Names other than run and jump do nothing.
void SoundManager::PlaySound(std::string_view name) {
    kv::AudioSource* s = audioSource.get();
    if (!s) return;
    if (name == clips::RUN) {
        if (!soundsRun.empty()) s->clip = soundsRun[0];
        if (!s->isPlaying()) s->play();
    } else if (name == clips::JUMP) {
        if (soundJump.empty()) return;
        soundCountJump = kv::Random::decoration().range(0, int(soundJump.size()));
        choosedJump = soundJump[size_t(soundCountJump)];
        s->loop = false;
        s->clip = choosedJump;
        // A flap every few frames restarts the jump on its voice: one-shots piled up copies of it
        // until the mix hit the clipper.
        if (auto* v = jumpVoice.get()) {
            v->clip = choosedJump;
            v->play();
        }
    }
}

void SoundManager::hurtSound() {
    // A one-shot leaves the voice's clip in place, so the hurt sound does not replace the jump's.
    if (auto* v = jumpVoice.get(); v && hurtClip) v->playOneShot(hurtClip);
}

void SoundManager::landSound() {
    if (auto* v = landVoice.get(); v && landClip) v->playOneShot(landClip);
}

void SoundManager::deadPlayerSound() {
    if (soundsRun.size() < 2) return;
    // Created once and kept, so repeated calls add no further sources; at pitch 0.8 the clip lasts
    // 1 / 0.8 = 1.25 times its length.
    if (!audioSourceDead) {
        auto& dead = gameObject().addComponent<kv::AudioSource>();
        dead.clip = soundsRun[1];
        dead.output = audioMixerEffect;
        dead.playOnAwake = true;
        dead.setVolume(1);
        dead.pitch = 0.8f;
        audioSourceDead = &dead;
        gameObject().engine().awakePending();
    }
    if (!audioSourceDead->isPlaying()) audioSourceDead->play();
}

}  // namespace korvane
