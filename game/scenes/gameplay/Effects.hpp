/*
 * Declares the two ways to make a burst and keeps the run's ready-made ones as presets, which
 * differ only in look and numbers. The numbers come in the order pieces, piece size, speed,
 * lifetime, upward.
 */
#pragma once
#include <glm/glm.hpp>

#include <memory>

#include "platform/core/Prefab.hpp"
#include "platform/render/Material.hpp"

namespace korvane::effects {

// Bursts of small cubes; how many pieces they make follows the quality level.
kv::Prefab burst(const char* name, std::shared_ptr<kv::Material> material, int pieces, float pieceSize, float speed,
                 float lifetime, float upward = 2.0f);
kv::Prefab burst(const char* name, glm::vec3 color, int pieces, float pieceSize, float speed, float lifetime,
                 float upward = 2.0f);

// The dust takes the shared dust material, which the level palettes recolour.
inline kv::Prefab runDust(const std::shared_ptr<kv::Material>& dust) { return burst("RunDust", dust, 3, 0.12f, 1.2f, 0.35f, 1.0f); }
// Has a colour of its own, so recolouring the shared dust leaves it as it is.
inline kv::Prefab superRunDust() { return burst("SuperRunDust", {1.0f, 0.55f, 0.1f}, 5, 0.16f, 2.0f, 0.35f, 1.0f); }
inline kv::Prefab jumpDust(const std::shared_ptr<kv::Material>& dust) { return burst("JumpDust", dust, 10, 0.18f, 3.0f, 0.5f, 0.5f); }
inline kv::Prefab littleJumpDust(const std::shared_ptr<kv::Material>& dust) {
    return burst("LittleJumpDust", dust, 5, 0.13f, 2.0f, 0.4f, 0.4f);
}
inline kv::Prefab explosion() { return burst("DeadEffect", {1.0f, 0.45f, 0.08f}, 14, 0.18f, 8.0f, 1.0f, 3.0f); }
// Beside the explosion these pieces are fewer, larger and slower, with a stronger upward value,
// and they last 1.4 against 1.0, so they outlive it.
inline kv::Prefab debris() { return burst("DeadDebris", {0.18f, 0.18f, 0.22f}, 8, 0.24f, 6.0f, 1.4f, 5.0f); }
inline kv::Prefab trapBreak() { return burst("TrapBreak", {0.6f, 0.9f, 1.0f}, 8, 0.2f, 4.0f, 0.6f, 2.0f); }

}  // namespace korvane::effects
