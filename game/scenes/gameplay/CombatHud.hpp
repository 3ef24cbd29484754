#pragma once
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane {

class GameManager;
class PlayerMotor;

// The run screen's fighting controls: the fire button, the aim stick, the three ultimate buttons
// with the thunder gauge and its charges, and the stored boost and wings buttons. Each shows its
// key: Space fires, Q calls the thunder, E spends a boost, R a pair of wings.
void buildCombatHud(kv::Engine& e, GameManager& gm, PlayerMotor& motor, std::vector<kv::Prefab> shots);

}  // namespace korvane
