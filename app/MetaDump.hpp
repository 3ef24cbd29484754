#pragma once
#include "app/Json.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

// The meta game's part of --dump: "settings" (sliders, the mixer's decibels, quality, reduced
// flashing), "shop" (its displays, while it is open), "chests" (both countdowns, wherever the
// game is) and "crowns" (while the crown chest is loaded).
void dumpMeta(Json& j, const kv::Engine& engine);

}  // namespace korvane
