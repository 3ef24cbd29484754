#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane {

// Every enemy, hazard, effect and bubble of the run is cloned here, so where clones come from
// (built fresh or taken from a pool) is decided in one place.
kv::GameObject& worldClone(const kv::Prefab& prefab, glm::vec3 position, kv::GameObject* parent = nullptr);
// Clones `prefab` at `position` when the scene gave one; effects are optional decoration.
kv::GameObject* cloneIfAny(const kv::Prefab& prefab, glm::vec3 position);

// A floating reward bubble: its first child holds the text (child 0) and a sprite (child 1).
// The bubble removes itself after two seconds.
kv::GameObject* rewardBubble(const kv::Prefab& bubble, glm::vec3 position, const std::string& text,
                             kv::GameObject* parent = nullptr);

}  // namespace korvane
