#pragma once
#include "game/world/PowerItem.hpp"

namespace korvane {

// The shield item: a shield for durationShield seconds; taken again while on, it only restarts.
class ShieldItemMotor : public PowerItem {
public:
    void start() override;

protected:
    void taken(PlayerMotor& robot) override;
};

}  // namespace korvane
