#include "game/world/EnemySound.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"

namespace korvane {

void EnemySound::hitEnemySound() {
    auto& source = gameObject().addComponent<kv::AudioSource>();
    source.playOnAwake = false;
    source.output = audioEffectMaster;
    source.setVolume(0.25f);
    audioSourceEnemy = source;
    if (!hitEnemySounds.empty()) {
        soundCount = kv::Random::range(0, int(hitEnemySounds.size()));
        ChoosedSoundEnemy = hitEnemySounds[size_t(soundCount)];
        source.clip = ChoosedSoundEnemy;
        source.loop = false;
        source.pitch = kv::Random::range(0.7f, 1.2f);
        if (!source.isPlaying()) source.play();
    }
    kv::destroy(gameObject(), 1);
}

}  // namespace korvane
