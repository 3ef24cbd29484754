#pragma once
#include <array>

#include "game/scenes/gameplay/RobotModels.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane::rosterModels {

// The roster's turning robots, by character index, built at the robot's stored level: the run's
// model with its first arms tagged as the old guns, and the upgrade parts that fly in to their
// mount points (the model's first child's first child, in the roster's part order).
std::array<kv::Prefab, 3> make(const robots::RobotLook& look);

}  // namespace korvane::rosterModels
