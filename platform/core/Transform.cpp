#include "platform/core/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/SameBits.hpp"

namespace kv {

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

namespace {
uint64_t g_lastVersion = 0;
uint64_t g_pass = 0;  // the read-only pass under way, 0: none
uint64_t g_lastPass = 0;
}  // namespace

Transform::ReadOnlyPass::ReadOnlyPass() : outer_(g_pass) {
    if (!g_pass) g_pass = ++g_lastPass;
}
Transform::ReadOnlyPass::~ReadOnlyPass() { g_pass = outer_; }

static_assert(sizeof(glm::vec3) * 2 + sizeof(glm::quat) == 10 * sizeof(float), "locals compared as bytes");

uint64_t Transform::refreshWorld() const {
    if (g_pass != 0 && checkedInPass_ == g_pass && version_ != 0) return version_;
    checkedInPass_ = g_pass;
    const GameObject* p = owner_->parent();
    const Transform* parent = p ? &p->transform() : nullptr;
    const uint64_t parentVersion = parent ? parent->refreshWorld() : 0;
    const Locals now{localPosition, localRotation, localScale};
    if (version_ != 0 && parent == madeUnder_ && parentVersion == parentVersion_ && sameBits(now, madeFrom_))
        return version_;
    world_ = parent ? parent->world_ * localMatrix() : localMatrix();
    madeFrom_ = now;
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
