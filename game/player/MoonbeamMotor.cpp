/*
 * Keeps a glow under the object while it moves, and on touching ground or an obstacle spawns an
 * effect and despawns itself; solid collisions are only logged.
 */
#include "game/player/MoonbeamMotor.hpp"

#include "game/common/Spawn.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"

namespace korvane {

void MoonbeamMotor::update() {
    if (auto* fx = explodeFx.get()) {
        const glm::vec3 p = transform().position();
        // The height is fixed, so the glow doesn't fall with the beam.
        fx->transform().setPosition({p.x, -2, p.z});
    }
}

void MoonbeamMotor::onTriggerEnter(kv::Collider& other) {
    const kv::GameObject& o = other.gameObject();
    if (!o.compareTag(tags::Ground) && !o.compareTag(tags::obstacle)) return;
    kv::Log::write("hit obs");
    // Three seconds against the beam's one: the effect outlasts it.
    if (effectDestroy) despawn(spawn(effectDestroy, transform().position()), 3);
    despawn(gameObject(), 1);
}

void MoonbeamMotor::onCollisionEnter(const kv::Collision& collision) {
    if (collision.tag() == tags::Ground || collision.tag() == tags::obstacle) kv::Log::write("hit obs col");
}

}  // namespace korvane
