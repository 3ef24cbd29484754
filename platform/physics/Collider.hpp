#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/SameBits.hpp"
#include "platform/physics/Aabb.hpp"
#include "platform/physics/WorldShape.hpp"

namespace kv {

class PhysicsWorld;
class Body;
class CharacterMover;
class GameObject;

// A shape on an object. Placement comes from the object's transform (position, rotation, lossy
// scale); the object's layer decides what it meets. A collider on an inactive object, or a
// disabled one, takes no part in anything.
//
// Subclasses that override awake, start or onDestroy must call these versions: they register the
// collider with the world.
class Collider : public Component {
public:
    bool isTrigger = false;

    Aabb bounds() const { return worldShape().box; }
    WorldShape worldShape() const;
    // The same, kept from the last call while the world matrix and the shape's fields stay as they
    // were. Inline: the physics asks it of every collider at every step, and most have not moved.
    const WorldShape& currentShape() const {
        const uint64_t world = transform().worldVersion();
        const ShapeInputs now = shapeInputs();
        if (world != shapeWorld_ || !sameBits(now, shapeFrom_)) remakeShape(world, now);
        return shape_;
    }
    // The body this collider moves with (on its object or a parent), as of the last physics step.
    Body* attachedBody() const { return body_; }
    PhysicsWorld* world() const { return world_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

protected:
    virtual WorldShape computeShape(const glm::mat4& world) const = 0;
    // Every field computeShape reads besides the world matrix (unused ones left 0).
    using ShapeInputs = std::array<float, 8>;
    virtual ShapeInputs shapeInputs() const = 0;
    bool moverCapsule_ = false;  // set by CharacterMover: never a trigger, owns itself

private:
    [[gnu::noinline]] void remakeShape(uint64_t world, const ShapeInputs& inputs) const;

    friend class PhysicsWorld;
    friend class BroadPhase;
    friend class BodySolver;

    PhysicsWorld* world_ = nullptr;
    uint32_t id_ = 0;
    int proxy_ = -1;
    // Events wait until the object's components have started, so no callback runs before start.
    bool ready_ = false;
    // What the collider moves with; re-resolved when bodies or movers come and go or the parent changes.
    bool resolved_ = false;
    Body* body_ = nullptr;
    CharacterMover* mover_ = nullptr;
    GameObject* ownerObject_ = nullptr;
    GameObject* resolvedParent_ = nullptr;
    // Most colliders sit still on the track: their shapes are made once, not every step.
    mutable WorldShape shape_{};
    mutable ShapeInputs shapeFrom_{};
    mutable uint64_t shapeWorld_ = 0;  // the world version shape_ was made under; 0: never made
    mutable uint64_t shapeMade_ = 0;   // numbers each new shape_, so a copy of it knows it is current
};

}  // namespace kv
