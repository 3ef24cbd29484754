/*
 * Switches flight on and sets its timer to 5, so taking another restarts the count rather than
 * adding to it.
 */
#include "game/world/wingsItem.hpp"

#include "game/common/Spawn.hpp"
#include "game/player/PlayerMotor.hpp"

namespace korvane {

void wingsItem::taken(PlayerMotor& robot) {
    robot.FlySkillItem = true;
    robot.itemFlyTimer = 5;
    flash(robot);
    despawn(gameObject());
}

}  // namespace korvane
