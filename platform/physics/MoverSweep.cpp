/*
 * Moves a point among grown obstacles by finding the nearest surface ahead, advancing to it and
 * redirecting what is left of the move. slide does this and stepUp chains three calls to it, while
 * depenetrate and grounded only read signed distances at the current spot. The caller must fill
 * obstacles first; the methods change nothing but the position and flags passed in.
 */
#include "platform/physics/MoverSweep.hpp"

namespace kv {

namespace {

// Keeps the rest of a move out of every plane touched so far: slide along one, run along the
// crease of two, stop at three.
glm::vec3 clip(const glm::vec3& remaining, const glm::vec3& n, glm::vec3* planes, int& count) {
    glm::vec3 r = remaining - n * glm::dot(remaining, n);
    for (int k = 0; k < count; ++k) {
        if (glm::dot(r, planes[k]) >= -1e-6f) continue;
        glm::vec3 crease = glm::cross(planes[k], n);
        float len = glm::length(crease);
        if (len < 1e-6f) return glm::vec3(0.0f);
        crease /= len;
        r = crease * glm::dot(remaining, crease);
        for (int q = 0; q < count; ++q)
            if (q != k && glm::dot(r, planes[q]) < -1e-6f) return glm::vec3(0.0f);
        break;
    }
    // The caller's array has room for three planes, so a fourth stops the move before the write
    // below could overrun it.
    if (count == 3) return glm::vec3(0.0f);
    planes[count++] = n;
    return r;
}

}  // namespace

CollisionFlags MoverSweep::classify(const glm::vec3& n) const {
    // With the default groundCos, a normal with y 0.8 is Below and one with y 0.5 is Sides.
    if (n.y >= groundCos) return CollisionFlags::Below;
    if (n.y <= -groundCos) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

void MoverSweep::depenetrate(glm::vec3& c) const {
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const auto& ob : obstacles) {
            glm::vec3 n;
            float d = geometry::signedDistance(ob, c, n);
            if (d < -kSeparation) {
                // d is negative here: at -0.5 the push is 0.5001, ending kSeparation outside. That
                // may press into another obstacle, hence the repeated passes.
                c += n * (kSeparation - d);
                moved = true;
            }
        }
        if (!moved) return;
    }
}

void MoverSweep::slide(glm::vec3& c, const glm::vec3& displacement, CollisionFlags& flags, bool stopOnGround) const {
    glm::vec3 remaining = displacement;
    glm::vec3 planes[3];
    int planeCount = 0;
    for (int iter = 0; iter < 8; ++iter) {
        const float len = glm::length(remaining);
        if (len < 1e-6f) return;
        const glm::vec3 dir = remaining / len;
        bool hit = false;
        float bestT = len;
        glm::vec3 bestN(0.0f);
        for (const auto& ob : obstacles) {
            glm::vec3 n;
            float t;
            // sweep reports no hit from inside, so contact is tested first. The limit is half of
            // kSeparation, so a point left the full gap away from a surface is swept normally.
            if (geometry::signedDistance(ob, c, n) < kSeparation * 0.5f) {
                // Already touching: only blocks if the move goes into it.
                if (glm::dot(dir, n) >= -1e-5f) continue;
                t = 0.0f;
            } else if (!geometry::sweep(ob, c, dir, len, t, n) || glm::dot(dir, n) >= 0.0f) {
                continue;
            }
            // Ties go to the surface the move runs into most squarely.
            if (!hit || t < bestT - 1e-6f || (t <= bestT + 1e-6f && glm::dot(dir, n) < glm::dot(dir, bestN))) {
                hit = true;
                bestT = t;
                bestN = n;
            }
        }
        if (!hit) {
            c += remaining;
            return;
        }
        c += dir * bestT + bestN * kSeparation;
        flags |= classify(bestN);
        if (stopOnGround && bestN.y >= groundCos) return;
        remaining = clip(dir * (len - bestT), bestN, planes, planeCount);
        if (glm::dot(remaining, displacement) <= 0.0f) return;  // never turn back against the request
    }
}

bool MoverSweep::stepUp(glm::vec3& c, const glm::vec3& across, float stepHeight, CollisionFlags& flags) const {
    glm::vec3 p = c;
    CollisionFlags up = CollisionFlags::None, side = CollisionFlags::None, down = CollisionFlags::None;
    slide(p, glm::vec3(0.0f, stepHeight, 0.0f), up);
    const float climbed = p.y - c.y;
    if (climbed <= kSeparation) return false;
    slide(p, across, side);
    // A low ceiling can shorten the climb, so the descent starts from the height really gained:
    // 0.3 climbed with a 0.01 probe gives 0.32 down.
    slide(p, glm::vec3(0.0f, -(climbed + 2.0f * probeDistance), 0.0f), down, true);
    if (!any(down & CollisionFlags::Below)) return false;
    // Written only on success, so a failed step leaves the caller's position and flags untouched.
    c = p;
    flags = side | down;
    return true;
}

bool MoverSweep::grounded(const glm::vec3& c) const {
    for (const auto& ob : obstacles) {
        glm::vec3 n;
        if (geometry::signedDistance(ob, c, n) <= probeDistance && n.y >= groundCos) return true;
    }
    return false;
}

}  // namespace kv
