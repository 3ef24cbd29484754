#pragma once
#include <glm/glm.hpp>

namespace kv {

class GameObject;
class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;  // the object the hit collider sits on
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace kv
