/*
 * Adds to the robot's ultimate gauge on touch, plays up to two effects and removes the item. The
 * effects and the removal happen even if the touching object has no PlayerMotor.
 */
#include "game/world/ItemThunder.hpp"

#include "game/common/Spawn.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void ItemThunder::onTriggerEnter(kv::Collider& other) {
    kv::GameObject& o = other.gameObject();
    if (!o.compareTag(tags::Player)) return;
    if (auto* robot = o.getComponent<PlayerMotor>()) robot->coolDownUltimate += 0.1f;
    const glm::vec3 at = transform().position();
    if (thunderEffect) {
        kv::GameObject& crack = spawn(thunderEffect, at);
        // Uses the decoration stream, apart from the plain Random calls that pick track tiles.
        if (auto* s = crack.getComponentInChildren<kv::AudioSource>()) s->pitch = kv::Random::decoration().range(0.8f, 1.5f);
        despawn(crack, 1);
    }
    if (thunderEffect2) spawn(thunderEffect2, at, transform().rotation());
    despawn(gameObject());
}

}  // namespace korvane
