/*
 * Walks a ground robot down the z axis towards the player, with its own fall speed, until it has
 * passed behind. Each update first settles verticalVelocity and then moves by it, so
 * gravityControl has to run before Moving. Both stop once the player has died or while no
 * PlayerMotor is found.
 */
#include "game/world/EnemyMotor.hpp"

#include "game/player/PlayerMotor.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/core/Engine.hpp"
#include "game/world/EnemyRandom.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace korvane {

void EnemyMotor::onEnable() {
    if (!controller) controller = gameObject().getComponent<kv::CharacterMover>();
    if (!player) player = playerTransform = kv::findWithTag(tags::Player);
    if (auto* p = player.get(); p && !_player) _player = p->getComponent<PlayerMotor>();
    verticalVelocity = 0;
    leaving_ = false;
    speed = enemyRandom().range(0.2f, maxSpeed);
    if (auto* world = kv::PhysicsWorld::current()) world->ignoreLayerCollision(kEnemyLayer, kEnemyLayer);
}

void EnemyMotor::update() {
    if (!_player || _player->died) return;
    gravityControl();
    Moving();
}

// The fall grows by the whole gravity every frame, not by gravity times the frame time.
void EnemyMotor::gravityControl() {
    // Landing discards the speed built up in the fall: with gravity 1 and a frame of 0.02 s it
    // becomes -0.02.
    if (controller && controller->isGrounded())
        verticalVelocity = -gravity * kv::Time::deltaTime();
    else
        verticalVelocity -= gravity;
}

void EnemyMotor::Moving() {
    moveVector = {0, verticalVelocity, -speed};
    if (auto* c = controller.get()) c->move(moveVector * kv::Time::deltaTime());
    if (!leaving_ && playerTransform && transform().position().z < playerTransform->transform().position().z) {
        leaving_ = true;
        worldDestroy(gameObject(), 1);
    }
}

}  // namespace korvane
