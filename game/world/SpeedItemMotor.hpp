#pragma once
#include "game/world/PowerItem.hpp"

namespace korvane {

// The speed boot item: super speed for superSpeedDuration seconds; taken again while on, it only
// restarts. A boot from the item spawner keeps no notice in the strip (its countdown is the
// boot's own bar); one laid in a tile keeps it.
class SpeedItemMotor : public PowerItem {
protected:
    void taken(PlayerMotor& robot) override;
};

}  // namespace korvane
