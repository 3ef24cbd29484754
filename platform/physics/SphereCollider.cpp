/*
 * Turns the sphere into a zero-length world capsule.
 */
#include "platform/physics/SphereCollider.hpp"

namespace kv {

WorldShape SphereCollider::computeShape(const glm::mat4& world) const {
    glm::vec3 c(world * glm::vec4(center, 1.0f));
    glm::mat3 m(world);
    // The matrix columns' lengths are the axis scales: scales 1, 2, 3 with radius 0.5 give 1.5.
    float s = glm::max(glm::length(m[0]), glm::max(glm::length(m[1]), glm::length(m[2])));
    return WorldShape::makeCapsule(c, c, glm::abs(radius) * s);
}

}  // namespace kv
