/*
 * Starts super speed for the robot and refills its timer in full on each boot; the notice and
 * SuperSpeedActive run only if it was off, and the object is despawned last but for the strip.
 */
#include "game/world/SpeedItemMotor.hpp"

#include "game/common/Spawn.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/PlayerMotor.hpp"

namespace korvane {

void SpeedItemMotor::taken(PlayerMotor& robot) {
    const bool fromSpawner = gameObject().name == "itemShoe(Clone)";
    if (!robot.SSActive) {
        takeNotice(robot.listBootlNotif, 2);
        robot.SuperSpeedActive();
    }
    robot.superSpeedTimer = robot.superSpeedDuration;
    robot.SSActive = true;
    flash(robot);
    despawn(gameObject());
    if (fromSpawner)
        if (auto* strip = getNotif.get()) strip->DisableNotificationOfBoost();
}

}  // namespace korvane
