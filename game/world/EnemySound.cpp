#include "game/world/EnemySound.hpp"

#include "game/world/WorldClone.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"

namespace korvane {

void EnemySound::getReady() {
    if (!gameObject().getComponent<kv::AudioSource>()) gameObject().addComponent<kv::AudioSource>().playOnAwake = false;
}

void EnemySound::hitEnemySound() {
    // From a pool the object comes back with the source it made before (handles to it do not
    // survive the return), so it is found again rather than added twice.
    if (!audioSourceEnemy) audioSourceEnemy = gameObject().getComponent<kv::AudioSource>();
    if (!audioSourceEnemy) audioSourceEnemy = gameObject().addComponent<kv::AudioSource>();
    kv::AudioSource& source = *audioSourceEnemy;
    source.playOnAwake = false;
    source.output = audioEffectMaster;
    source.setVolume(0.25f);
    if (!hitEnemySounds.empty()) {
        soundCount = kv::Random::decoration().range(0, int(hitEnemySounds.size()));
        ChoosedSoundEnemy = hitEnemySounds[size_t(soundCount)];
        source.clip = ChoosedSoundEnemy;
        source.loop = false;
        source.pitch = kv::Random::decoration().range(0.7f, 1.2f);
        if (!source.isPlaying()) source.play();
    }
    worldDestroy(gameObject(), 1);
}

}  // namespace korvane
