#pragma once
#include <glm/glm.hpp>

#include "platform/core/Ref.hpp"

namespace kv {

class Collider;
class GameObject;

// A trigger or contact change found in a step, delivered once the step's sums are done.
struct PhysicsEvent {
    enum class Kind : unsigned char { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Collider* a = nullptr;
    Collider* b = nullptr;
    // Handles re-checked before every callback: a callback may destroy either side.
    Ref<GameObject> aObject, bObject;
    // The object of the body a collider belongs to, when that is a parent: it hears too.
    Ref<GameObject> aBodyObject, bBodyObject;
    glm::vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};  // contacts, seen from a
};

}  // namespace kv
