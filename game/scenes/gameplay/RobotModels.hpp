#pragma once
#include <array>

#include "game/scenes/SceneKit.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane::robots {

// The three robots, by character index: "Rade Rodu", "Revi Rozu", "Vaze Dudi". Each model carries
// its upgrade parts ("Level1" twice, "Level2" once, "Level3" twice) and the weapon mounts.
struct RobotLook {
    std::array<kit::MaterialPtr, 3> body;  // flashed when the robot is hurt
    std::array<kit::MaterialPtr, 3> trim;
    kit::MaterialPtr dark, glow, metal;
    static RobotLook make();
};

std::array<kv::Prefab, 3> makeModels(const RobotLook& look);

// The wings of one character for the robot's child 3: an animator whose "Play" opens and flaps them.
kv::GameObject& wings(kv::Engine& e, kv::GameObject* parent, int character, const RobotLook& look);

}  // namespace korvane::robots
