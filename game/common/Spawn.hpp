#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/world/WorldClone.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane {

// Projectiles, bolts, bursts and items are made and removed many times a second in a fight;
// they all pass through these two calls, which take them from the run's pools (and give them back).
inline kv::GameObject& spawn(const kv::Prefab& prefab, glm::vec3 position,
                             glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    kv::GameObject& clone = worldClone(prefab, position);
    clone.transform().setRotation(rotation);
    return clone;
}
inline void despawn(kv::GameObject& object, float delaySeconds = 0) { worldDestroy(object, delaySeconds); }
inline void despawn(kv::GameObject* object, float delaySeconds = 0) { worldDestroy(object, delaySeconds); }

}  // namespace korvane
