#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SameBits.hpp"

namespace kv {

class GameObject;

// Placement relative to the parent; world values are derived by walking up the parents.
//
// The world matrix is kept and reused until a local value changes here or above. The locals change
// only through the setters, and a change marks this transform and everything below it stale at
// once, so a transform that did not move answers with one test instead of a walk up its parents.
// Each new world matrix gets a number of its own, by which what is derived from it sees that it is
// out of date.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    const glm::vec3& localPosition() const { return position_; }
    const glm::quat& localRotation() const { return rotation_; }
    const glm::vec3& localScale() const { return scale_; }
    // Writing back the value already held is no change: what was derived from it stays.
    void setLocalPosition(const glm::vec3& p) { assign(position_, p); }
    void setLocalRotation(const glm::quat& r) { assign(rotation_, r); }
    void setLocalScale(const glm::vec3& s) { assign(scale_, s); }

    glm::mat4 localMatrix() const;
    const glm::mat4& worldMatrix() const {
        if (stale_) refreshWorld();
        return world_;
    }
    glm::vec3 position() const { return parent_ ? placedUnder(*parent_) : position_; }
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const { return parent_ ? parent_->rotation() * rotation_ : rotation_; }
    void setRotation(const glm::quat& world);
    glm::vec3 lossyScale() const { return parent_ ? parent_->lossyScale() * scale_ : scale_; }
    void translate(const glm::vec3& delta) { setPosition(position() + delta); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    // Changes whenever the world matrix does, so what is derived from it can be kept until then.
    uint64_t worldVersion() const { return stale_ ? refreshWorld() : version_; }
    // The object was put under another parent, or none: it and everything below it moved.
    void parentChanged();

private:
    template <class T>
    void assign(T& local, const T& value) {
        if (sameBits(local, value)) return;
        local = value;
        if (!stale_) markStale();
    }
    // Marks this and, down to the first that already is, everything below it. A stale transform's
    // children are always stale too, so the walk stops there.
    void markStale();
    [[gnu::noinline]] glm::vec3 placedUnder(const Transform& parent) const;
    // Remakes world_ from the locals and the parent's (made first if stale too); returns its number.
    uint64_t refreshWorld() const;

    GameObject* owner_;
    const Transform* parent_ = nullptr;  // the parent object's, kept by parentChanged
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
    mutable bool stale_ = true;  // world_ is out of date: a local here or above changed since
    mutable glm::mat4 world_{1.0f};
    mutable uint64_t version_ = 0;
};

}  // namespace kv
