#pragma once
#include <vector>

#include "game/world/WorldClone.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/MixerGroup.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// A self-removing object that plays one of the kill sounds at a random pitch.
class EnemySound : public kv::Component, public ReadyAhead {
public:
    kv::MixerGroup* audioEffectMaster = nullptr;
    std::vector<const kv::AudioClip*> hitEnemySounds;
    const kv::AudioClip* ChoosedSoundEnemy = nullptr;
    int soundCount = 0;
    kv::Ref<kv::AudioSource> audioSourceEnemy;

    void onEnable() override { hitEnemySound(); }
    void getReady() override;  // its voice, made while built ahead rather than when it first sounds
    void hitEnemySound();
};

}  // namespace korvane
