#pragma once
#include "game/world/PowerItem.hpp"

namespace korvane {

// The wings item: five seconds of free flight.
class wingsItem : public PowerItem {
protected:
    void taken(PlayerMotor& robot) override;
};

}  // namespace korvane
