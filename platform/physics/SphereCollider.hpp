#pragma once
#include "platform/physics/Collider.hpp"

namespace kv {

// A sphere; under uneven scale it keeps its shape and takes the largest axis scale.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    WorldShape computeShape(const glm::mat4& world) const override;
    ShapeInputs shapeInputs() const override { return {center.x, center.y, center.z, radius, 0, 0, 0, 0}; }
};

}  // namespace kv
