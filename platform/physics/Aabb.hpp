#pragma once
#include <glm/glm.hpp>

namespace kv {

// An axis-aligned box in world space; the common currency of the broad phase and the queries.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Aabb around(const glm::vec3& center, const glm::vec3& halfExtents) {
        return {center - halfExtents, center + halfExtents};
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 halfExtents() const { return (max - min) * 0.5f; }
    Aabb expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
    Aabb expanded(const glm::vec3& margin) const { return {min - margin, max + margin}; }
    Aabb merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    Aabb translated(const glm::vec3& d) const { return {min + d, max + d}; }
    // Touching faces count: the broad phase must not lose resting contacts.
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    bool contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

}  // namespace kv
