#include "platform/core/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.hpp"

namespace kv {

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position_) * glm::mat4_cast(rotation_);
    return glm::scale(m, scale_);
}

namespace {
uint64_t g_lastVersion = 0;
}  // namespace

void Transform::markStale() {
    stale_ = true;
    for (GameObject* child : owner_->children()) {
        Transform& t = child->transform();
        if (!t.stale_) t.markStale();
    }
}

uint64_t Transform::refreshWorld() const {
    const GameObject* p = owner_->parent();
    if (p) {
        const Transform& parent = p->transform();
        world_ = parent.worldMatrix() * localMatrix();
    } else {
        world_ = localMatrix();
    }
    stale_ = false;
    version_ = ++g_lastVersion;
    return version_;
}

glm::vec3 Transform::position() const {
    const GameObject* p = owner_->parent();
    if (!p) return position_;
    return glm::vec3(p->transform().worldMatrix() * glm::vec4(position_, 1.0f));
}

void Transform::setPosition(const glm::vec3& world) {
    const GameObject* p = owner_->parent();
    setLocalPosition(p ? glm::vec3(glm::inverse(p->transform().worldMatrix()) * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::rotation() const {
    const GameObject* p = owner_->parent();
    return p ? p->transform().rotation() * rotation_ : rotation_;
}

void Transform::setRotation(const glm::quat& world) {
    const GameObject* p = owner_->parent();
    setLocalRotation(p ? glm::inverse(p->transform().rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
    const GameObject* p = owner_->parent();
    return p ? p->transform().lossyScale() * scale_ : scale_;
}

}  // namespace kv
