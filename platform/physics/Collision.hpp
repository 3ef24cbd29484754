#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace kv {

class GameObject;
class Collider;

// What the receiver of onCollisionEnter learns about the contact, seen from its own side.
struct Collision {
    GameObject* other = nullptr;   // the object the other collider sits on
    Collider* collider = nullptr;  // the other collider
    glm::vec3 point{0.0f};         // where the two touch
    glm::vec3 normal{0.0f};        // out of the other collider, towards the receiver
    glm::vec3 relativeVelocity{0.0f};  // receiver's velocity minus the other's, before the impact

    std::string_view tag() const;  // the other object's tag
};

}  // namespace kv
