#pragma once
#include "platform/physics/Aabb.hpp"

namespace kv {

// A collider placed in the world. Two kinds cover every collider: an axis-aligned box, and a
// capsule (segment a-b swept by a radius; a sphere is a capsule with a == b).
struct WorldShape {
    enum class Kind : unsigned char { Box, Capsule };
    Kind kind = Kind::Box;
    Aabb box;  // the box itself, or the capsule's bounds
    glm::vec3 a{0.0f}, b{0.0f};
    float radius = 0.0f;

    static WorldShape makeBox(const Aabb& box) {
        WorldShape s;
        s.box = box;
        return s;
    }
    static WorldShape makeCapsule(const glm::vec3& a, const glm::vec3& b, float radius) {
        WorldShape s;
        s.kind = Kind::Capsule;
        s.a = a;
        s.b = b;
        s.radius = radius;
        s.box = Aabb{glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius)};
        return s;
    }
    void translate(const glm::vec3& d) {
        box = box.translated(d);
        a += d;
        b += d;
    }
    // Smallest thickness, which bounds how far a body may travel per sub-step without tunnelling.
    float thickness() const {
        if (kind == Kind::Capsule) return 2.0f * radius;
        glm::vec3 s = box.max - box.min;
        return glm::min(s.x, glm::min(s.y, s.z));
    }
};

}  // namespace kv
