#pragma once
#include "platform/physics/Collider.hpp"

namespace kv {

// A box in the object's local space. A rotated box is taken as its world AABB, which is exact for
// the axis-aligned track and a little generous otherwise.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    WorldShape computeShape(const glm::mat4& world) const override;
    ShapeInputs shapeInputs() const override { return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}; }
};

}  // namespace kv
