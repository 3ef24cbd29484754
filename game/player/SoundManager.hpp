#pragma once
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/MixerGroup.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// The robot's run, jump and death sounds. Run and jump share one source, so a jump's clip and
// its looping switched off also hold for the run clip that follows.
class SoundManager : public kv::Component {
public:
    std::vector<const kv::AudioClip*> soundsRun;   // 0: run loop, 1: death
    std::vector<const kv::AudioClip*> soundJump;
    const kv::AudioClip* choosedJump = nullptr;
    int soundCountJump = 0;
    kv::Ref<kv::AudioSource> audioSource;
    kv::Ref<kv::AudioSource> audioSourceDead;
    kv::MixerGroup* audioMixerEffect = nullptr;

    void start() override;
    void PlaySound(std::string_view name);
    void deadPlayerSound();
    void setVolume(float v);
    void setPitch(float p);
};

}  // namespace korvane
