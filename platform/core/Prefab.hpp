#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kv {

class GameObject;
class Engine;

// A template: a named factory that builds an object tree. Clones are named after it plus "(Clone)".
struct Prefab {
    std::string name;
    std::function<GameObject&(Engine&)> build;
    explicit operator bool() const { return bool(build); }
};

GameObject& instantiate(const Prefab& prefab, glm::vec3 position = glm::vec3(0),
                        glm::quat rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);
GameObject& instantiate(const Prefab& prefab, GameObject* parent);

}  // namespace kv
