#pragma once
#include <vector>

#include "platform/physics/CollisionFlags.hpp"
#include "platform/physics/Geometry.hpp"

namespace kv {

// Moves the centre of an upright capsule among obstacles that are already grown by the capsule
// (half segment in y, radius plus skin), so the capsule becomes a point and every obstacle a
// rounded box. Slides along what it hits; never passes through, however long the move.
class MoverSweep {
public:
    // Distance kept outside a grown obstacle after touching it, so the next move starts clear.
    static constexpr float kSeparation = 1e-4f;

    std::vector<geometry::RoundedBox> obstacles;
    float groundCos = 0.70710678f;  // normals at least this upright are ground
    float probeDistance = 0.01f;    // how near the ground still counts as standing on it

    void depenetrate(glm::vec3& c) const;
    // With stopOnGround a hit on walkable ground ends the move there: gravity does not roll the
    // capsule off the rounded edge it stands on, or down a slope it can walk.
    void slide(glm::vec3& c, const glm::vec3& displacement, CollisionFlags& flags, bool stopOnGround = false) const;
    // Up by stepHeight, across, and back down; true if it lands on ground.
    bool stepUp(glm::vec3& c, const glm::vec3& across, float stepHeight, CollisionFlags& flags) const;
    bool grounded(const glm::vec3& c) const;

private:
    CollisionFlags classify(const glm::vec3& n) const;
};

}  // namespace kv
