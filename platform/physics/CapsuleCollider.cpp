/*
 * Turns the capsule's local fields and the world matrix into a world-space segment with a radius.
 */
#include "platform/physics/CapsuleCollider.hpp"

namespace kv {

WorldShape CapsuleCollider::computeShape(const glm::mat4& world) const {
    glm::vec3 c(world * glm::vec4(center, 1.0f));
    glm::mat3 m(world);
    float sy = glm::length(m[1]);
    float r = glm::abs(radius) * glm::max(glm::length(m[0]), glm::length(m[2]));
    // Unscaled, height 2 and radius 0.5 give 0.5; a height under twice the radius leaves a sphere.
    float half = glm::max(0.0f, glm::abs(height) * sy * 0.5f - r);
    glm::vec3 axis = sy > 1e-9f ? m[1] / sy : glm::vec3(0.0f, 1.0f, 0.0f);
    return WorldShape::makeCapsule(c - axis * half, c + axis * half, r);
}

}  // namespace kv
