#pragma once
#include "platform/core/Random.hpp"

namespace korvane {

// What the spawner and its enemies draw (a jitter every frame, batch sizes, speeds) comes from a
// stream of their own, seeded from the run's generator when the spawner starts. They draw once a
// frame, so on the run's own stream the frame time would decide which tiles a seed lays.
kv::RandomStream& enemyRandom();

}  // namespace korvane
