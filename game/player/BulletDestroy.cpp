#include "game/player/BulletDestroy.hpp"

#include "game/common/Spawn.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collision.hpp"

namespace korvane {

// Counted here rather than scheduled: a projectile is made five times a second per gun, and a
// scheduled call would cost an allocation each time.
void BulletDestroy::update() {
    age_ += kv::Time::deltaTime();
    if (age_ >= kLifetime) vanish();
}

void BulletDestroy::onCollisionEnter(const kv::Collision& collision) {
    if (collision.tag() == tags::Ground) vanish();
}

void BulletDestroy::vanish() { despawn(gameObject()); }

}  // namespace korvane
