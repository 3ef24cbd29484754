#pragma once
#include "platform/core/Engine.hpp"

namespace korvane {

class GameManager;
class PlayerMotor;

// The run's fighting side: the robot's ultimate templates, the item spawner beside the run
// controller, the projectiles' own physics layer and the fighting controls on the run screen.
void addCombat(kv::Engine& e, GameManager& gm, PlayerMotor& motor);

}  // namespace korvane
