#include "platform/core/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/SameBits.hpp"

namespace kv {

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position_) * glm::mat4_cast(rotation_);
    return glm::scale(m, scale_);
}

namespace {
uint64_t g_lastVersion = 0;
uint64_t g_lastPass = 0;
}  // namespace

Transform::ReadOnlyPass::ReadOnlyPass() : outer_(pass_) {
    if (!pass_) pass_ = ++g_lastPass;
}
Transform::ReadOnlyPass::~ReadOnlyPass() { pass_ = outer_; }

uint64_t Transform::refreshWorld() const {
    if (checkedInThisPass()) return version_;
    checkedInPass_ = pass_;
    const GameObject* p = owner_->parent();
    const Transform* parent = p ? &p->transform() : nullptr;
    const uint64_t parentVersion = parent ? parent->worldVersion() : 0;
    if (version_ != 0 && !changed_ && parent == madeUnder_ && parentVersion == parentVersion_) return version_;
    return remake(parent, parentVersion);
}

// Apart from the check above, so the common case, nothing changed, stays a short call.
uint64_t Transform::remake(const Transform* parent, uint64_t parentVersion) const {
    world_ = parent ? parent->world_ * localMatrix() : localMatrix();
    changed_ = false;
    madeUnder_ = parent;
    parentVersion_ = parentVersion;
    version_ = ++g_lastVersion;
    return version_;
}

glm::mat4 Transform::worldMatrix() const {
    refreshWorld();
    return world_;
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
