/*
 * Tumbles a fireball a little each update and answers its trigger contacts in two ways. Ground and
 * crates start one delayed end with effect and sound, while an enemy is removed and rewarded. The
 * enemy check stands apart from the first, so a ball that has already burst can still take enemies
 * in its last half second.
 */
#include "game/player/fireballMotor.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/common/Spawn.hpp"
#include "game/run/GameManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void fireballMotor::start() {
    if (auto* gm = kv::find(names::GameManager)) gmScript = gm->getComponent<GameManager>();
}

void fireballMotor::update() {
    const glm::vec3 turn{kv::Random::decoration().range(1.0f, 5.0f), kv::Random::decoration().range(1.0f, 5.0f), kv::Random::decoration().range(1.0f, 5.0f)};
    kv::Transform& t = transform();
    // Multiplying on the left turns the ball about its parent's axes: x first, then y, then z.
    t.setLocalRotation(glm::angleAxis(glm::radians(turn.z), glm::vec3(0, 0, 1)) *
                       glm::angleAxis(glm::radians(turn.y), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(turn.x), glm::vec3(1, 0, 0)) * t.localRotation());
}

void fireballMotor::onTriggerEnter(kv::Collider& other) {
    kv::GameObject& o = other.gameObject();
    const glm::vec3 at = transform().position();
    if (o.compareTag(tags::Ground) || o.compareTag(tags::obstacle)) {
        // Its end is already under way; a second crate in the same half second changes nothing.
        if (burst_) return;
        // onEnable clears this, so a ball that is switched on again can burst anew.
        burst_ = true;
        if (effectDestroy) despawn(spawn(effectDestroy, at), 3);
        if (soundExplode) {
            kv::GameObject& sound = spawn(soundExplode, at);
            if (auto* s = sound.getComponent<kv::AudioSource>(); s && !s->isPlaying()) {
                s->play();
                s->pitch = kv::Random::decoration().range(0.1f, 0.5f);
            }
            despawn(sound, 2);
        }
        despawn(gameObject(), 0.5f);
    }
    if (o.compareTag(tags::Enemy)) {
        // Without a game manager only the Battery is skipped; the bubble and the enemy's removal
        // still follow.
        if (auto* gm = gmScript.get()) gm->countCoin += 1;
        rewardBubble(bublePoint, at + glm::vec3(2, 1, 0), "+1");
        if (effectHit) spawn(effectHit, o.transform().position());
        despawn(o);
    }
}

}  // namespace korvane
