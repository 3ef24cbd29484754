/*
 * Clones jumpEffect at this object's own position when its trigger meets something tagged Ground,
 * and logs it; other contacts are ignored.
 */
#include "game/player/jumpDust.hpp"

#include "game/state/SceneNames.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void jumpDust::onTriggerEnter(kv::Collider& other) {
    if (!other.gameObject().compareTag(tags::Ground)) return;
    kv::Log::write("jumpeffect");
    cloneIfAny(jumpEffect, transform().position());
}

}  // namespace korvane
