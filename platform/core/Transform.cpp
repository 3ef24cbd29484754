/*
 * Works out world placement on demand: a change only marks the subtree stale, and the next read of
 * the matrix remakes it. The world setters convert through the parent, then use the local setters,
 * so they mark stale the same way.
 */
#include "platform/core/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.hpp"

namespace kv {

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position_) * glm::mat4_cast(rotation_);
    return glm::scale(m, scale_);
}

namespace {
// Shared by all transforms, so two different matrices never carry the same number.
uint64_t g_lastVersion = 0;
}  // namespace

void Transform::markStale() {
    stale_ = true;
    for (GameObject* child : owner_->children()) {
        Transform& t = child->transform();
        if (!t.stale_) t.markStale();
    }
}

void Transform::parentChanged() {
    const GameObject* p = owner_->parent();
    parent_ = p ? &p->transform() : nullptr;
    if (!stale_) markStale();
}

uint64_t Transform::refreshWorld() const {
    world_ = parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
    stale_ = false;
    version_ = ++g_lastVersion;
    return version_;
}

glm::vec3 Transform::placedUnder(const Transform& parent) const {
    return glm::vec3(parent.worldMatrix() * glm::vec4(position_, 1.0f));
}

void Transform::setPosition(const glm::vec3& world) {
    // Under an unrotated, unscaled parent at x = 10, world x = 12 is stored as local 2.
    setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f)) : world);
}

void Transform::setRotation(const glm::quat& world) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

}  // namespace kv
