/*
 * Collects forces per mode until BodySolver's integrate applies and clears them, and keeps the
 * body registered with the engine's physics world from awake to onDestroy.
 */
#include "platform/physics/Body.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace kv {

void Body::addForce(const glm::vec3& f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Acceleration: acceleration_ += f; break;
        case ForceMode::Impulse: impulse_ += f; break;
        case ForceMode::VelocityChange: velocityChange_ += f; break;
    }
}

void Body::awake() {
    world_ = gameObject().engine().system<PhysicsWorld>();
    if (world_) world_->add(*this);
}

void Body::onDestroy() {
    // world_ is null if the engine had no PhysicsWorld at awake.
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

}  // namespace kv
