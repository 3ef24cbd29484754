#include "platform/physics/CharacterMover.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace kv {

namespace {
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

CharacterMover::CharacterMover() {
    moverCapsule_ = true;
    // Room for a crowded stretch of track, so a mover meeting more obstacles than ever before in
    // the middle of a fight does not allocate there.
    nearby_.reserve(32);
    sweep_.obstacles.reserve(32);
}

CharacterMover::Capsule CharacterMover::capsule(const glm::mat4& world) const {
    glm::mat3 m(world);
    float r = std::abs(radius) * glm::max(glm::length(m[0]), glm::length(m[2]));
    float h = std::abs(height) * glm::length(m[1]);
    return {glm::vec3(world * glm::vec4(center, 1.0f)), glm::max(0.0f, h * 0.5f - r), r};
}

WorldShape CharacterMover::computeShape(const glm::mat4& world) const {
    Capsule c = capsule(world);
    glm::vec3 half(0.0f, c.halfSegment, 0.0f);
    return WorldShape::makeCapsule(c.center - half, c.center + half, c.radius);
}

// The obstacle as the capsule centre sees it: grown by the half segment in y and by the radius
// and skin all round. Upright capsules and spheres stay exact; tilted capsules become boxes.
geometry::RoundedBox CharacterMover::grow(const WorldShape& s, const Capsule& cap, float skin) const {
    const glm::vec3 half(0.0f, cap.halfSegment, 0.0f);
    if (s.kind == WorldShape::Kind::Capsule && std::abs(s.a.x - s.b.x) < 1e-4f && std::abs(s.a.z - s.b.z) < 1e-4f) {
        Aabb core{glm::min(s.a, s.b) - half, glm::max(s.a, s.b) + half};
        return {core, s.radius + cap.radius + skin};
    }
    return {Aabb{s.box.min - half, s.box.max + half}, cap.radius + skin};
}

CollisionFlags CharacterMover::move(const glm::vec3& displacement) {
    flags_ = CollisionFlags::None;
    grounded_ = false;
    if (!isActiveAndEnabled()) return flags_;
    const glm::vec3 d = finite(displacement) ? displacement : glm::vec3(0.0f);
    Transform& t = transform();
    if (!hasMoved_ || t.position() != movedTo_) travel_ = glm::vec3(0.0f);
    PhysicsWorld* w = world();
    if (!w) {
        t.setPosition(t.position() + d);
        return flags_;
    }
    const glm::vec3 from = t.position();

    const Capsule cap = capsule(t.worldMatrix());
    const float skin = std::max(skinWidth, 2.0f * MoverSweep::kSeparation);
    const float step = std::max(0.0f, stepOffset);
    const glm::vec3 extent(cap.radius, cap.halfSegment + cap.radius, cap.radius);
    const Aabb here = Aabb::around(cap.center, extent);
    const Aabb region = here.merged(here.translated(d)).expanded(skin + step + 0.05f);
    nearby_.clear();
    w->gatherObstacles(*this, region, nearby_);
    sweep_.obstacles.clear();
    for (Collider* c : nearby_) sweep_.obstacles.push_back(grow(c->currentShape(), cap, skin));
    sweep_.groundCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    sweep_.probeDistance = skin * 0.5f;

    glm::vec3 c = cap.center;
    sweep_.depenetrate(c);
    const bool groundedBefore = sweep_.grounded(c);

    // Vertical first: falling onto the track resolves against its top alone, so the forward
    // part then runs flat across the seams between tiles.
    CollisionFlags flags = CollisionFlags::None;
    sweep_.slide(c, glm::vec3(0.0f, d.y, 0.0f), flags, d.y < 0.0f);
    const glm::vec3 across(d.x, 0.0f, d.z);
    const glm::vec3 beforeAcross = c;
    CollisionFlags acrossFlags = CollisionFlags::None;
    sweep_.slide(c, across, acrossFlags);
    // Anything that cost forward progress may be a step or a lip between tiles: try going over it.
    const float wanted = glm::length(across);
    if (wanted > 1e-6f && step > 0.0f && (groundedBefore || any(flags & CollisionFlags::Below))) {
        const glm::vec3 way = across / wanted;
        const float made = glm::dot(c - beforeAcross, way);
        glm::vec3 stepped = beforeAcross;
        CollisionFlags stepFlags = CollisionFlags::None;
        if (made < wanted - 1e-5f && sweep_.stepUp(stepped, across, step, stepFlags) &&
            glm::dot(stepped - beforeAcross, way) > made + 1e-4f) {
            c = stepped;
            acrossFlags = stepFlags;
        }
    }
    flags |= acrossFlags;
    grounded_ = sweep_.grounded(c);
    if (grounded_) flags |= CollisionFlags::Below;
    t.setPosition(t.position() + (c - cap.center));
    movedTo_ = t.position();
    travel_ += movedTo_ - from;
    hasMoved_ = true;
    flags_ = flags;
    return flags;
}

glm::vec3 CharacterMover::takeTravel() {
    const bool unbroken = hasMoved_ && transform().position() == movedTo_;
    const glm::vec3 travel = unbroken ? travel_ : glm::vec3(0.0f);
    travel_ = glm::vec3(0.0f);
    return travel;
}

}  // namespace kv
