#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

class PlayerMotor;

// The run's music: the run's theme while the robot runs, the game-over theme once it is down.
class MusicTheme : public kv::Component {
public:
    const kv::AudioClip* gamePlayMusic = nullptr;
    const kv::AudioClip* gameOverMusic = nullptr;
    kv::Ref<kv::AudioSource> audioSource;
    kv::AudioMixer* audioMixerMusic = nullptr;
    kv::Ref<kv::GameObject> player;
    kv::Ref<PlayerMotor> _player;

    void start() override;
    void update() override;
};

}  // namespace korvane
