/*
 * Turns a Prefab into an object tree in the current engine. Both overloads build, name and parent
 * the root through clone, and call awakePending last, so that components awake with the root
 * already in its place.
 */
#include "platform/core/Prefab.hpp"

#include "platform/core/Engine.hpp"

namespace kv {

namespace {
GameObject& clone(const Prefab& prefab, GameObject* parent) {
    // An empty build throws std::bad_function_call, so the prefab must have a factory.
    GameObject& root = prefab.build(Engine::current());
    root.name = prefab.name + "(Clone)";
    if (parent) root.setParent(parent, false);
    return root;
}
}  // namespace

GameObject& instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    GameObject& root = clone(prefab, parent);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    Engine::current().awakePending();
    return root;
}

GameObject& instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject& root = clone(prefab, parent);
    Engine::current().awakePending();
    return root;
}

}  // namespace kv
