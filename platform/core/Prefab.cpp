#include "platform/core/Prefab.hpp"

#include "platform/core/Engine.hpp"

namespace kv {

GameObject& instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    Engine& e = Engine::current();
    GameObject& root = prefab.build(e);
    root.name = prefab.name + "(Clone)";
    if (parent) root.setParent(parent, false);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    e.awakePending();
    return root;
}

GameObject& instantiate(const Prefab& prefab, GameObject* parent) {
    Engine& e = Engine::current();
    GameObject& root = prefab.build(e);
    root.name = prefab.name + "(Clone)";
    if (parent) root.setParent(parent, false);
    e.awakePending();
    return root;
}

}  // namespace kv
