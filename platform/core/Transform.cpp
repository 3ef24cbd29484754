#include "platform/core/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.hpp"

namespace kv {

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::worldMatrix() const {
    const GameObject* p = owner_->parent();
    return p ? p->transform().worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    const GameObject* p = owner_->parent();
    if (!p) return localPosition;
    return glm::vec3(p->transform().worldMatrix() * glm::vec4(localPosition, 1.0f));
}

void Transform::setPosition(const glm::vec3& world) {
    const GameObject* p = owner_->parent();
    localPosition = p ? glm::vec3(glm::inverse(p->transform().worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    const GameObject* p = owner_->parent();
    return p ? p->transform().rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    const GameObject* p = owner_->parent();
    localRotation = p ? glm::inverse(p->transform().rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
    const GameObject* p = owner_->parent();
    return p ? p->transform().lossyScale() * localScale : localScale;
}

}  // namespace kv
