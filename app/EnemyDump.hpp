#pragma once
#include "app/Json.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

// The dump's view of the fight: live enemies and hazards, the spawner's timers, the introduction
// on screen, the kill combo and both notice strips.
void dumpEnemies(Json& j, const kv::Engine& engine);

}  // namespace korvane
