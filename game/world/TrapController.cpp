/*
 * Breaks the trap when a collider tagged as player or shield enters it: the effect is cloned at
 * its position, then worldDestroy takes the trap away.
 */
#include "game/world/TrapController.hpp"

#include "game/state/SceneNames.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void TrapController::start() { player = kv::findWithTag(tags::Player); }

void TrapController::onTriggerEnter(kv::Collider& other) {
    const kv::GameObject& o = other.gameObject();
    if (!o.compareTag(tags::Player) && !o.compareTag(tags::Shield)) return;
    cloneIfAny(deadEffect, transform().position());
    worldDestroy(gameObject());
}

}  // namespace korvane
