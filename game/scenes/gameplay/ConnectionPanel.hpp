#pragma once
#include "platform/core/Engine.hpp"

namespace korvane {

class GameManager;

// The run's connection watch on the run controller's object, with its reconnecting panel and the
// tap to continue on a canvas of their own, over the whole run screen.
void buildConnectionWatch(kv::Engine& e, GameManager& gm);

}  // namespace korvane
