/*
 * Turns a touch into a fresh shield time. The notice is added only when no shield is on, so
 * shieldActive is tested before it is set.
 */
#include "game/world/ShieldItemMotor.hpp"

#include "game/common/Spawn.hpp"
#include "game/player/PlayerMotor.hpp"

namespace korvane {

void ShieldItemMotor::start() {
    PowerItem::start();
    itemName = "Shield";
}

void ShieldItemMotor::taken(PlayerMotor& robot) {
    if (!robot.shieldActive) takeNotice(robot.listShieldlNotif, 1);
    robot.shieldActive = true;
    robot.timeShield = robot.durationShield;
    flash(robot);
    despawn(gameObject());
}

}  // namespace korvane
