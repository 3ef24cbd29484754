/*
 * Holds one node of the scene tree and the component lookups that walk it. A node owns its
 * components but merely points at its parent and children, because the engine owns the nodes and,
 * as a friend, constructs them. addComponent builds a component and hands it to attach, which
 * stores it and registers it with the engine; the lookups then search that storage in the order of
 * adding.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

namespace kv {

class Engine;

// An object of a scene: name, tag, layer, active flag, ordered children, a transform, components.
class GameObject {
public:
    // Not copyable: the transform is bound to this very object, and parents, children and the
    // engine's lists point at its address.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    int layer = 0;

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    // True when this object's own flag and those of its ancestors are set: a child with
    // activeSelf() true under an inactive parent gives false.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Keeps the world placement by default, as a re-parented effect should not jump.
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Room for `count` children: a parent that takes pooled clones in a frame keeps them without
    // its list growing then.
    void reserveChildren(size_t count) { children_.reserve(count); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    GameObject* findChild(std::string_view childName) const;  // direct children, by name

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ObjectId id() const { return id_; }
    Engine& engine() const { return *engine_; }
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }
    bool parked() const { return parked_; }  // put away by a pool: see Engine::park

private:
    friend class Engine;
    GameObject(Engine& engine, std::string name);
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);

    Engine* engine_;
    ObjectId id_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool parked_ = false;
    uint32_t listIndex_ = 0;  // its place in the engine's object list
    uint32_t tagIndex_ = 0;   // and in its tag's list
    // Built before parent_, children_ and components_, which are declared below it, so its
    // constructor must not read those through the reference.
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    // Declared last and so destroyed first: the transform still exists while the components are
    // torn down.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // Set before attach, so the id is in place when the engine registers the component. The cast
    // reaches the base's field even if T has a member of that name.
    static_cast<Component&>(*owned).typeId_ = detail::componentTypeId<T>();
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
}

// Depth first: this object's components, then each child's whole subtree, so a grandchild under
// the first child is found before the second child.
template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* c : children_)
        if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // An inactive object ends the branch, since its descendants are inactive too. Matches are
    // appended; out is not cleared.
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    for (auto* c : children_) c->getComponentsInChildren(out, includeInactive);
}

// Needs object_, which attach sets after construction, so a component's constructor cannot use it.
inline Transform& Component::transform() const { return object_->transform(); }

namespace detail {
// A component yields its object's id, so two components of one object give the same one.
template <class T>
ObjectId idOfAny(const T& t) {
    if constexpr (std::is_base_of_v<GameObject, T>)
        return t.id();
    else
        return t.gameObject().id();
}
}  // namespace detail

}  // namespace kv
