#include "game/player/BulletDestroy.hpp"

#include "game/common/Spawn.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/physics/Collision.hpp"

namespace korvane {

void BulletDestroy::onEnable() { invoke(&BulletDestroy::vanish, kLifetime); }

void BulletDestroy::onCollisionEnter(const kv::Collision& collision) {
    if (collision.tag() == tags::Ground) vanish();
}

void BulletDestroy::vanish() {
    cancelInvoke(&BulletDestroy::vanish);
    despawn(gameObject());
}

}  // namespace korvane
