#include "platform/physics/BoxCollider.hpp"

namespace kv {

WorldShape BoxCollider::computeShape(const glm::mat4& world) const {
    glm::vec3 c(world * glm::vec4(center, 1.0f));
    glm::vec3 h = glm::abs(size) * 0.5f;
    glm::mat3 m(world);
    // Half extents of the transformed box along each world axis.
    glm::vec3 e(0.0f);
    for (int col = 0; col < 3; ++col) e += glm::abs(m[col]) * h[col];
    return WorldShape::makeBox(Aabb::around(c, e));
}

}  // namespace kv
