#pragma once
#include "platform/core/Engine.hpp"

namespace korvane {

// The random chest offered beside the game-over panel once three diamonds were collected: shown
// by the run controller, opened by its button. Returns the offer, hidden.
kv::GameObject& buildChestOffer(kv::Engine& e, kv::GameObject& gameOverPanel);

}  // namespace korvane
