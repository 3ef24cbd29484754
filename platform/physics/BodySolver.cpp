/*
 * Turns each free body's pending forces into velocity, then carries the body along that velocity
 * and out of the solids it meets. Bodies are handled one after another in list order, so a body
 * may already have been pushed by an earlier one when its own turn comes. Shapes are read from and
 * written back to the broad phase's proxies, which therefore show where things stand now, while
 * the proxies' places in the list stay fixed throughout.
 */
#include "platform/physics/BodySolver.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/BroadPhase.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Geometry.hpp"
#include "platform/physics/LayerMatrix.hpp"
#include "platform/physics/PairSet.hpp"

namespace kv {

void BodySolver::step(float dt, const glm::vec3& gravity, const std::vector<Body*>& bodies, BroadPhase& broad,
                      const LayerMatrix& layers, PairSet& contacts) {
    // Cleared for all bodies before any is solved: a push from an earlier body adds to travel_,
    // and clearing it at the body's own turn would lose that part.
    for (Body* b : bodies) b->travel_ = glm::vec3(0.0f);
    for (Body* b : bodies) {
        if (!b->isActiveAndEnabled() || b->isKinematic) {
            // Forces given to a disabled or kinematic body are dropped, not saved up until it is
            // free again.
            b->force_ = b->acceleration_ = b->impulse_ = b->velocityChange_ = glm::vec3(0.0f);
            continue;
        }
        integrate(*b, dt, gravity);
        solve(*b, dt, broad, layers, contacts);
    }
}

void BodySolver::integrate(Body& b, float dt, const glm::vec3& gravity) const {
    const float inv = 1.0f / b.safeMass();
    glm::vec3 accel = b.force_ * inv + b.acceleration_ + (b.useGravity ? gravity : glm::vec3(0.0f));
    // Only forces and accelerations scale with dt. With mass 2 and dt 0.02, a force of 10 adds 0.1
    // to the speed, an impulse of 10 adds 5.
    b.velocity += accel * dt + b.impulse_ * inv + b.velocityChange_;
    // The divisor is never below 1, so drag slows a body but cannot turn it round.
    b.velocity *= 1.0f / (1.0f + std::max(0.0f, b.drag) * dt);
    b.force_ = b.acceleration_ = b.impulse_ = b.velocityChange_ = glm::vec3(0.0f);
    if (!std::isfinite(b.velocity.x) || !std::isfinite(b.velocity.y) || !std::isfinite(b.velocity.z))
        b.velocity = glm::vec3(0.0f);
}

// Moves by delta, times over: each place takes the same additions one after another as it would
// from as many calls, so the sub-steps of a body that meets nothing land on the same bits.
void BodySolver::moveBody(Body& b, const glm::vec3& delta, BroadPhase& broad, int times) const {
    Transform& t = b.transform();
    if (b.gameObject().parent()) {
        for (int k = 0; k < times; ++k) t.setPosition(t.position() + delta);
    } else {
        // Without a parent the world place is the local one: the same sums, without the matrices.
        glm::vec3 at = t.localPosition();
        for (int k = 0; k < times; ++k) at += delta;
        t.setLocalPosition(at);
    }
    glm::vec3 travel = b.travel_;
    for (int k = 0; k < times; ++k) travel += delta;
    b.travel_ = travel;
    for (Collider* c : b.colliders_) {
        if (c->proxy_ < 0) continue;
        const size_t i = size_t(c->proxy_);
        Proxy& p = broad.proxies()[i];
        WorldShape shape = p.shape;
        for (int k = 0; k < times; ++k) shape.translate(delta);
        broad.setShape(i, shape);
        p.shapeMade = 0;
    }
}

void BodySolver::solve(Body& b, float dt, BroadPhase& broad, const LayerMatrix& layers, PairSet& contacts) {
    auto& proxies = broad.proxies();
    own_.clear();
    float thickness = std::numeric_limits<float>::infinity();
    Aabb ownBounds;
    for (Collider* c : b.colliders_) {
        if (c->proxy_ < 0) continue;
        const Proxy& p = proxies[size_t(c->proxy_)];
        if (!p.active || p.trigger) continue;
        // The first box replaces the default one, which would stretch the bounds to the world
        // origin.
        ownBounds = own_.empty() ? p.shape.box : ownBounds.merged(p.shape.box);
        own_.push_back(c->proxy_);
        thickness = std::min(thickness, p.shape.thickness());
    }
    const glm::vec3 travel = b.velocity * dt;
    if (own_.empty()) {
        moveBody(b, travel, broad);
        return;
    }

    GameObject* self = &b.gameObject();
    candidates_.clear();
    // Covers both ends of the whole travel, so one query serves all sub-steps.
    Aabb region = ownBounds.merged(ownBounds.translated(travel)).expanded(kContactMargin);
    broad.query(region, [&](int j) {
        const Proxy& p = proxies[size_t(j)];
        if (p.trigger || p.mover || (p.owner && p.owner == self)) return;
        candidates_.push_back(j);
    });

    // Sub-steps of at most half the thinnest collider keep a fast body from passing through.
    const float maxStep = std::max(0.5f * thickness, 1e-3f);
    // Thickness 1 and a travel of 1.2 give steps of at most 0.5, so 3 of them. A body at rest
    // still gets one, which keeps its contacts reported.
    const int n = std::clamp(int(std::ceil(glm::length(travel) / maxStep)), 1, kMaxSubSteps);
    const float h = dt / float(n);
    if (candidates_.empty()) {
        moveBody(b, b.velocity * h, broad, n);
        return;
    }
    for (int s = 0; s < n; ++s) {
        // Velocity is read afresh, so what a contact took away is not travelled in later
        // sub-steps.
        moveBody(b, b.velocity * h, broad);
        for (int oi : own_) {
            for (int cj : candidates_) {
                const Proxy& A = proxies[size_t(oi)];
                const Proxy& B = proxies[size_t(cj)];
                if (layers.ignores(A.layer, B.layer)) continue;
                geometry::Contact k;
                if (!geometry::contact(A.shape, B.shape, kContactMargin, k)) continue;
                Body* other = B.body && B.body != &b ? B.body : nullptr;
                glm::vec3 otherVelocity = other ? other->velocity : glm::vec3(0.0f);
                // Recorded before this pair's response, so the relative velocity is still the one
                // they met with.
                if (A.ready && B.ready)
                    contacts.add({PairSet::key(A.id, B.id), A.collider, B.collider, k.point, k.normal,
                                  b.velocity - otherVelocity});
                // Within the margin but not overlapping: a contact, yet nothing to push apart.
                if (k.depth <= 0.0f) continue;
                // A free body shares the push by mass; static and kinematic things do not give way.
                Body* pushed = other && !other->isKinematic && other->isActiveAndEnabled() ? other : nullptr;
                float share = 1.0f;
                // The lighter body moves more: masses 1 (b) and 3 at depth 0.4 move 0.3 and 0.1.
                if (pushed) share = pushed->safeMass() / (b.safeMass() + pushed->safeMass());
                moveBody(b, k.normal * (k.depth * share), broad);
                float vn = glm::dot(b.velocity, k.normal);
                // The normal points from the other collider towards b. Only the approaching part
                // is removed, so sliding along the surface goes on.
                if (vn < 0.0f) b.velocity -= k.normal * vn;
                if (pushed) {
                    moveBody(*pushed, -k.normal * (k.depth * (1.0f - share)), broad);
                    float on = glm::dot(pushed->velocity, -k.normal);
                    if (on < 0.0f) pushed->velocity += k.normal * on;
                }
            }
        }
    }
}

}  // namespace kv
