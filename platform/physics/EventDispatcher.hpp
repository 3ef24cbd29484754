#pragma once
#include "platform/physics/PhysicsEvent.hpp"

namespace kv {

// Calls onTriggerEnter/Exit and onCollisionEnter on every enabled component of the objects
// involved, stopping as soon as either side is destroyed or the receiver goes inactive.
class EventDispatcher {
public:
    static void deliver(const PhysicsEvent& e);
};

}  // namespace kv
