#pragma once
#include "platform/physics/Collider.hpp"

namespace kv {

// A capsule along the object's local y: height is end to end, caps included. The radius takes the
// larger of the x and z scales, the height the y scale.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

protected:
    WorldShape computeShape(const glm::mat4& world) const override;
    ShapeInputs shapeInputs() const override { return {center.x, center.y, center.z, radius, height, 0, 0, 0}; }
};

}  // namespace kv
