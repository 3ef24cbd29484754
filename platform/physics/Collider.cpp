#include "platform/physics/Collider.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace kv {

WorldShape Collider::worldShape() const { return computeShape(transform().worldMatrix()); }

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
