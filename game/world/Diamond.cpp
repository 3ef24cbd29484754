/*
 * Hides the collectible at start unless the saved TRY is 0, and on the player's touch adds one to
 * the saved Collect before despawning it.
 */
#include "game/world/Diamond.hpp"

#include "game/common/Spawn.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void Diamond::start() {
    if (get(keys::TRY) != 0) gameObject().setActive(false);
}

void Diamond::onTriggerEnter(kv::Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    kv::Log::write("Enter");
    increment(keys::Collect);
    despawn(gameObject());
}

}  // namespace korvane
