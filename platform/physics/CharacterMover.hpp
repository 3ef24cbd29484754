#pragma once
#include <vector>

#include "platform/physics/Collider.hpp"
#include "platform/physics/CollisionFlags.hpp"
#include "platform/physics/MoverSweep.hpp"

namespace kv {

// An upright capsule moved by game code with a displacement (usually from update). It stops at
// solid colliders, slides along them, climbs steps up to stepOffset, and keeps skinWidth of air
// between itself and what it touches. It is itself a solid collider for triggers, but other
// movers and free bodies pass through it and it through them. Its isTrigger is ignored.
//
// The capsule stays upright whatever the object's rotation; the radius takes the larger of the
// x and z scales, the height the y scale.
class CharacterMover : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    float skinWidth = 0.02f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees; anything steeper is a side, not ground

    CharacterMover();

    // Vertical part first, then the horizontal part with sliding. Does nothing on an inactive
    // object or a disabled mover.
    CollisionFlags move(const glm::vec3& displacement);
    // Whether the last move ended standing on a solid surface.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }

protected:
    WorldShape computeShape(const glm::mat4& world) const override;
    ShapeInputs shapeInputs() const override { return {center.x, center.y, center.z, radius, height, 0, 0, 0}; }

private:
    friend class PhysicsWorld;
    // How far its moves carried it since the world last looked, so triggers see the whole way it
    // went; a placement by code since then breaks the way, which then starts again from there.
    glm::vec3 takeTravel();

    struct Capsule {
        glm::vec3 center;
        float halfSegment;
        float radius;
    };
    Capsule capsule(const glm::mat4& world) const;
    geometry::RoundedBox grow(const WorldShape& s, const Capsule& cap, float skin) const;

    bool grounded_ = false;
    glm::vec3 travel_{0.0f};
    glm::vec3 movedTo_{0.0f};
    bool hasMoved_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    MoverSweep sweep_;
    std::vector<Collider*> nearby_;
};

}  // namespace kv
