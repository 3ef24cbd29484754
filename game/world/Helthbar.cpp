/*
 * Fills the robot's health bar on touch, shows a burst and removes the item, using the PlayerMotor
 * that start() looked up.
 */
#include "game/world/Helthbar.hpp"

#include "game/common/Spawn.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void Helthbar::start() {
    player = kv::findWithTag(tags::Player);
    if (auto* p = player.get()) _player = p->getComponent<PlayerMotor>();
}

void Helthbar::onTriggerEnter(kv::Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    PlayerMotor* robot = _player.get();
    // Without a motor the item stays in place, unused.
    if (!robot) return;
    robot->FillHelthbar();
    if (robot->shieldEffect) {
        const glm::vec3 p = robot->transform().position();
        kv::GameObject& burst = spawn(robot->shieldEffect, p);
        // Keeps the burst at height -2 even when the robot is in the air.
        burst.transform().setPosition({p.x, -2, p.z});
        despawn(burst, 3);
    }
    despawn(gameObject());
}

}  // namespace korvane
