#pragma once
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/MixerGroup.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// The robot's run, jump, landing and death sounds. Run and jump share one source's settings, so a
// jump's clip and its looping switched off also hold for the run clip that follows; but the jump
// and the landing each sound on a voice of their own, or the footsteps that loop on the first one
// would swallow them (and a landing right after a jump's start would cut the jump short). A new
// jump restarts the last one rather than sounding over it.
class SoundManager : public kv::Component {
public:
    std::vector<const kv::AudioClip*> soundsRun;   // 0: run loop, 1: death
    std::vector<const kv::AudioClip*> soundJump;
    const kv::AudioClip* hurtClip = nullptr;  // a spike's wear, on the jump's voice
    const kv::AudioClip* landClip = nullptr;
    const kv::AudioClip* choosedJump = nullptr;
    int soundCountJump = 0;
    kv::Ref<kv::AudioSource> audioSource;
    kv::Ref<kv::AudioSource> audioSourceDead;
    kv::Ref<kv::AudioSource> jumpVoice;  // added at start, beside audioSource and on its output
    float jumpVolume = 0.5f;             // over the music, with room left under the mixer's knee
    kv::Ref<kv::AudioSource> landVoice;  // added at start, like the jump's
    float landVolume = 0.45f;            // lands on the first footstep: together they stay under the knee
    kv::MixerGroup* audioMixerEffect = nullptr;

    void start() override;
    void PlaySound(std::string_view name);
    void deadPlayerSound();
    void hurtSound();
    void landSound();
    void setVolume(float v);  // of the footsteps' source
    void setPitch(float p);   // of both voices: the jump's pitch is set around its start
};

}  // namespace korvane
