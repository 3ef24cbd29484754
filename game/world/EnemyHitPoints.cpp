/*
 * Turns trigger contacts into damage and death for ground robots and giants. A contact lowers
 * counter or sets Died, but the enemy stays in place until its own step sees the flag: fixedUpdate
 * for EnemyPoint, update for BigEnemyPoint. That step calls dieOnce, which pays, spawns the
 * effects and destroys the object. Both onEnable overrides run the shared one first, which clears
 * the last life's state, and then set their own reward.
 */
#include "game/world/EnemyHitPoints.hpp"

#include "game/player/PlayerMotor.hpp"
#include "game/player/countKilled.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/EnemyDamage.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/HitFlash.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void EnemyHitPoints::onEnable() {
    if (!gameManager)
        if (kv::GameObject* gm = kv::find(names::GameManager)) {
            gameManager = gm->getComponent<GameManager>();
            countkilled = gm->getComponent<countKilled>();
        }
    // The value -1 means no full count is stored yet, so only the first enable takes it from
    // counter. A giant shot from 16 down to -2 starts its next life at 16 again.
    if (fullCounter_ < 0) fullCounter_ = counter;
    counter = fullCounter_;
    Died = dead_ = false;
    bublePointOffsetPos = glm::vec3(0);
}

bool EnemyHitPoints::takeProjectile(kv::Collider& other) {
    kv::GameObject& shot = other.gameObject();
    if (!isProjectile(shot.tag())) return false;
    counter -= projectileDamage(shot.tag(), get(keys::CHOOSED_CHARACTER));
    // The last hit may overshoot: with 1 point left and a hit worth 3, counter is -2, which is as
    // lethal as 0.
    if (counter <= 0) Died = true;
    if (auto* flash = gameObject().getComponent<HitFlash>()) flash->flash();
    // The shots of a volley land in the same step: one knock is heard, not several on top of each
    // other, which multiplied its level into the mixer's clipping.
    kv::AudioSource* voice = knockVoice ? knockVoice.get() : gameObject().getComponent<kv::AudioSource>();
    if (hitSound && voice && !voice->isPlaying()) voice->playOneShot(hitSound, 0.6f);
    worldDestroy(shot);
    return true;
}

PlayerMotor* EnemyHitPoints::playerOf(kv::Collider& other) const {
    return other.gameObject().compareTag(tags::Player) ? other.gameObject().getComponent<PlayerMotor>() : nullptr;
}

void EnemyHitPoints::dieOnce() {
    if (dead_) return;
    dead_ = true;
    // An EnemyGiant on the same object keeps its own death flag. If it is already gone, nothing is
    // paid, counted or destroyed here, so one giant is not rewarded twice. Since dead_ is set
    // before this test, later calls stop at the top.
    if (auto* giant = gameObject().getComponent<EnemyGiant>(); giant && giant->gone()) return;
    if (gameManager) gameManager->countCoin += reward;
    if (countkilled) countkilled->kill();
    const glm::vec3 at = transform().position();
    cloneIfAny(deadEffect, at);
    cloneIfAny(deadSound, at);
    rewardBubble(bublePoint, at + bublePointOffsetPos, "+" + std::to_string(reward));
    worldDestroy(gameObject());
}

void EnemyPoint::onEnable() {
    EnemyHitPoints::onEnable();
    reward = 1;
}

void EnemyPoint::fixedUpdate() {
    if (Died) dieOnce();
}

// A robot that touches the player always dies, and takes the player with it unless the boot is on.
void EnemyPoint::onTriggerEnter(kv::Collider& other) {
    if (other.gameObject().compareTag(tags::Player)) {
        Died = true;
        if (PlayerMotor* p = playerOf(other)) {
            if (p->SSActive)
                kv::Log::write("aa True");
            else
                p->died = true;
        }
    }
    takeProjectile(other);
    if (other.gameObject().compareTag(tags::Shield)) Died = true;
}

void BigEnemyPoint::onEnable() {
    EnemyHitPoints::onEnable();
    reward = 5;
}

void BigEnemyPoint::update() {
    if (Died) dieOnce();
}

void BigEnemyPoint::onTriggerEnter(kv::Collider& other) {
    takeProjectile(other);
    if (other.gameObject().compareTag(tags::Shield)) Died = true;
    if (PlayerMotor* p = playerOf(other)) {
        if (p->SSActive)
            Died = true;
        else
            p->died = true;
    }
}

}  // namespace korvane
