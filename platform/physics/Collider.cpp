#include "platform/physics/Collider.hpp"

#include <cstring>

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace kv {

WorldShape Collider::worldShape() const { return computeShape(transform().worldMatrix()); }

const WorldShape& Collider::currentShape() const {
    const uint64_t world = transform().worldVersion();
    const ShapeInputs now = shapeInputs();
    // Bits, as the transform compares them: the same bits give the same shape.
    if (world != shapeWorld_ || std::memcmp(now.data(), shapeFrom_.data(), sizeof now) != 0) {
        shape_ = computeShape(transform().worldMatrix());
        shapeFrom_ = now;
        shapeWorld_ = world;
    }
    return shape_;
}

void Collider::awake() {
    world_ = gameObject().engine().system<PhysicsWorld>();
    if (world_) world_->add(*this);
}

void Collider::start() { ready_ = true; }

void Collider::onDestroy() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

}  // namespace kv
