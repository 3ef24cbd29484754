#pragma once
#include "platform/physics/WorldShape.hpp"

// Shape tests shared by the world, the mover and the queries. Everything works on world boxes and
// capsules; rotated boxes reach here already widened to their world AABB.
namespace kv::geometry {

struct Contact {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // from the second shape towards the first
    float depth = 0.0f;                  // > 0 overlap, < 0 gap
    glm::vec3 point{0.0f};               // on the second shape's surface
};

// A box grown by a radius: what a vertical capsule centre must stay out of to clear an obstacle.
struct RoundedBox {
    Aabb core;
    float radius = 0.0f;
};

glm::vec3 closestPoint(const Aabb& box, const glm::vec3& p);
float segmentAabbDistance(const glm::vec3& a, const glm::vec3& b, const Aabb& box, glm::vec3& onSegment,
                          glm::vec3& onBox);
float segmentSegmentDistance(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                             glm::vec3& c1, glm::vec3& c2);

// False when the shapes are farther apart than margin.
bool contact(const WorldShape& a, const WorldShape& b, float margin, Contact& out);
bool overlap(const WorldShape& a, const WorldShape& b);
// Whether a, carried here by travel in a straight line, touched b anywhere on the way (b stays put).
bool sweptOverlap(const WorldShape& a, const glm::vec3& travel, const WorldShape& b);

// Ray against a shape; a ray starting inside the shape does not hit it. dir must be unit length.
bool raycast(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
             float& distance, glm::vec3& normal);

// Distance from p to the rounded box surface (negative inside) and the outward normal there.
float signedDistance(const RoundedBox& rb, const glm::vec3& p, glm::vec3& normal);
// First entry of a moving point into a rounded box; a point already inside does not hit.
bool sweep(const RoundedBox& rb, const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
           glm::vec3& normal);

}  // namespace kv::geometry
