#pragma once
#include "platform/core/Engine.hpp"

namespace korvane {

class Json;

// The dump's fighting side: "weapons" (the fire control's choice and the live projectiles by
// tag), "ultimate" (the thunder's state, gauge and charges) and "items" (live pick-ups by kind).
void dumpCombat(Json& j, const kv::Engine& engine);

}  // namespace korvane
