/*
 * Compares z positions each frame and, once the robot is ahead, schedules a single delayed
 * removal.
 */
#include "game/world/PassedRemover.hpp"

#include "game/state/SceneNames.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

void BehindRemover::onEnable() {
    if (!player_) player_ = kv::findWithTag(tags::Player);
    // Cleared on each enable, so an object switched on again can leave again.
    leaving_ = false;
}

void BehindRemover::update() {
    if (leaving_) return;
    const kv::GameObject* robot = player_.get();
    if (robot && transform().position().z < robot->transform().position().z) {
        leaving_ = true;
        worldDestroy(gameObject(), delay);
    }
}

}  // namespace korvane
