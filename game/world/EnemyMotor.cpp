#include "game/world/EnemyMotor.hpp"

#include "game/player/PlayerMotor.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace korvane {

void EnemyMotor::start() {
    controller = gameObject().getComponent<kv::CharacterMover>();
    player = playerTransform = kv::findWithTag("Player");
    if (auto* p = player.get()) _player = p->getComponent<PlayerMotor>();
    speed = kv::Random::range(0.2f, maxSpeed);
    if (auto* world = kv::PhysicsWorld::current()) world->ignoreLayerCollision(kEnemyLayer, kEnemyLayer);
}

void EnemyMotor::update() {
    if (!_player || _player->died) return;
    gravityControl();
    Moving();
}

// The fall grows by the whole gravity every frame, not by gravity times the frame time.
void EnemyMotor::gravityControl() {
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
        kv::destroy(gameObject(), 1);
    }
}

}  // namespace korvane
