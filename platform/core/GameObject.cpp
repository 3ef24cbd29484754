/*
 * Keeps an object tree consistent as its tags, active flags, parents and components change.
 * setActive and setParent both finish in refreshActive, which works out the effective active state
 * from the parent downwards and calls the components where that state flips. New tags and
 * components are reported to the engine once the object's own fields already hold them.
 */
#include "platform/core/GameObject.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"

namespace kv {

namespace detail {
ObjectId idOf(const GameObject& o) { return o.id(); }
}  // namespace detail

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}
GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    engine_->tagChanged(*this, old);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        // Stored before the callbacks, so one that asks activeInHierarchy() gets the new state.
        activeInHierarchy_ = now;
        // By index over the components there were: an onEnable may add a component (a pooled
        // enemy finding its sound source), which would move the vector under a range loop.
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i].get();
            if (now && !c->started_) engine_->startCandidates_.push_back(c);  // in view: it may start
            // A disabled component gets no awake or onEnable here, though it was queued above if
            // it has not started.
            if (!c->enabled) continue;
            if (now) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->awake();
                }
                c->onEnable();
            } else {
                c->onDisable();
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    // Read while the old parent is still in place, since the re-parenting below changes what the
    // placement is worked out from.
    glm::vec3 worldPos = transform_.position();
    glm::quat worldRot = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.parentChanged();
    if (keepWorldPosition) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // Clamped after the removal, so the index counts the other siblings: in A, B, C, moving A to 1
    // gives B, A, C, while 9 becomes 2 and puts it last.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    c->type_ = &typeid(*c);
    // Taken before the move, which leaves c null; the component itself stays at the same address.
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->registerComponent(ref);
}

}  // namespace kv
