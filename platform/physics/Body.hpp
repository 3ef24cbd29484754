#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/physics/ForceMode.hpp"

namespace kv {

class PhysicsWorld;
class Collider;

// A moving object integrated in the fixed step: gravity, one-shot forces, linear drag. Its solid
// colliders (on its object and on children without a body of their own) are pushed out of other
// solid colliders; bodies pass through character movers. No rotation, no bounce, no friction.
class Body : public Component {
public:
    float mass = 1.0f;
    glm::vec3 velocity{0.0f};
    bool useGravity = true;
    float drag = 0.0f;  // per second: v *= 1 / (1 + drag * dt) each step
    bool isKinematic = false;  // moved by code only; still pushes bodies and meets triggers

    // Force mode: lasts one fixed step, so the speed gained is force * step / mass.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    void awake() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class BodySolver;

    float safeMass() const { return mass > 1e-6f ? mass : 1e-6f; }

    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
    glm::vec3 force_{0.0f}, acceleration_{0.0f}, impulse_{0.0f}, velocityChange_{0.0f};
    glm::vec3 travel_{0.0f};  // moved by the solver this step, for the triggers' swept test
    std::vector<Collider*> colliders_;
    bool collidersDirty_ = true;
    bool roomMade_ = false;  // colliders_ reserved when first parked
};

}  // namespace kv
