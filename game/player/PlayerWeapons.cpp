#include "game/player/PlayerMotor.hpp"

#include "game/state/SceneNames.hpp"

// What the robot does to enemies. The arm guns and the ultimates join these.

namespace korvane {

void PlayerMotor::destroyEnemies() {
    if (kv::GameObject* enemy = kv::findWithTag(tags::Enemy)) {
        if (jumpEffect) kv::instantiate(jumpEffect, enemy->transform().position());
        kv::destroy(enemy);
    }
}

void PlayerMotor::killAllEnemy() {
    for (kv::GameObject* e : kv::Engine::current().findAllWithTag(tags::Enemy)) kv::destroy(*e, 0.3f);
}

}  // namespace korvane
