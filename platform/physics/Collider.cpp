/*
 * Ties a collider to its world from awake to onDestroy, and numbers each remade shape so the world
 * copies only those that changed.
 */
#include "platform/physics/Collider.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SameBits.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace kv {

namespace {
// Raised before use: the first shape gets 1, leaving 0 for the world's proxies to mark a shape
// that is not finite.
uint64_t g_lastShapeMade = 0;
}  // namespace

WorldShape Collider::worldShape() const { return computeShape(transform().worldMatrix()); }

// Apart, so the common case, nothing changed, stays a short call.
void Collider::remakeShape(uint64_t world, const ShapeInputs& inputs) const {
    shape_ = computeShape(transform().worldMatrix());
    shapeFrom_ = inputs;
    shapeWorld_ = world;
    shapeMade_ = ++g_lastShapeMade;
}

void Collider::awake() {
    world_ = gameObject().engine().system<PhysicsWorld>();
    if (world_) world_->add(*this);
}

void Collider::start() { ready_ = true; }

void Collider::onDestroy() {
    // Null if there was no world at awake, or the world was destroyed first.
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

}  // namespace kv
