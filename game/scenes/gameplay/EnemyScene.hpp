#pragma once
#include "platform/core/Engine.hpp"

namespace korvane {

class GameManager;

// The run scene's enemies: the pools they come from, the spawner with every template, the
// robot's burn under a black cloud and what the run screen shows of them. After the run screen.
void buildEnemies(kv::Engine& e, GameManager& gm, kv::GameObject& robot);

}  // namespace korvane
