#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane {

// Projectiles, bolts, bursts and items are made and removed many times a second in a fight;
// they all pass through these two calls, so where their objects come from is decided here alone.
inline kv::GameObject& spawn(const kv::Prefab& prefab, glm::vec3 position,
                             glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    return kv::instantiate(prefab, position, rotation);
}
inline void despawn(kv::GameObject& object, float delaySeconds = 0) { kv::destroy(object, delaySeconds); }
inline void despawn(kv::GameObject* object, float delaySeconds = 0) {
    if (object) despawn(*object, delaySeconds);
}

}  // namespace korvane
