/*
 * Adds one to the COUNT_FINISHED counter when the component starts.
 */
#include "game/state/FinishedGame.hpp"

#include "game/state/Keys.hpp"

namespace korvane {

void FinishedGame::start() { increment(keys::COUNT_FINISHED); }

}  // namespace korvane
