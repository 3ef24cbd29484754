#pragma once
#include "platform/core/Engine.hpp"

namespace korvane {

class GameManager;
class PlayerMotor;

// The run screen: the HUD, the jump and pause buttons, the level notification, the fade and the
// end-of-run panels, bound to the run controller and the robot.
void buildRunHud(kv::Engine& e, GameManager& gm, PlayerMotor& motor);

}  // namespace korvane
