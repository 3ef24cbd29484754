/*
 * Computes contacts, overlaps, ray hits and sweeps for boxes, capsules and rounded boxes. contact
 * rejects by bounds, then picks a routine by the two kinds; its normal points out of the second
 * shape towards the first, and a negative depth is a gap. overlap and sweptOverlap build on
 * contact, while raycast and sweep build on the slab and sphere tests. Those two need a direction
 * d of unit length, so that ray parameters are distances. No state is kept between calls.
 */
#include "platform/physics/Geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv::geometry {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

glm::vec3 axisVector(int k, float sign) {
    glm::vec3 v(0.0f);
    v[k] = sign;
    return v;
}

// Slab test; enterAxis is -1 when the ray starts inside on every axis.
bool slab(const Aabb& box, const glm::vec3& o, const glm::vec3& d, float& tEnter, float& tExit, int& enterAxis) {
    tEnter = -kInf;
    tExit = kInf;
    enterAxis = -1;
    for (int k = 0; k < 3; ++k) {
        // Parallel to this pair of faces, the ray is either between them all the way or misses;
        // dividing by d would give infinities or NaN.
        if (std::abs(d[k]) < 1e-12f) {
            if (o[k] < box.min[k] || o[k] > box.max[k]) return false;
            continue;
        }
        float inv = 1.0f / d[k];
        float t1 = (box.min[k] - o[k]) * inv;
        float t2 = (box.max[k] - o[k]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        // The latest entry counts: entering x at 2 and z at 5, the ray is inside both from 5 on.
        // It is negative when that face lies behind the start, so callers check the sign.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = k;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    return true;
}

// Entry distance of a ray into a sphere; false if it misses or starts inside.
bool raySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    glm::vec3 m = o - c;
    float b = glm::dot(m, d);
    // b and cc belong to t*t + 2*b*t + cc = 0, which has no factor on t*t because d has unit
    // length.
    float cc = glm::dot(m, m) - r * r;
    if (cc > 0.0f && b > 0.0f) return false;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    // From inside, the nearer root is negative and the ray is refused; the tolerance keeps a start
    // on the surface heading inwards.
    return t >= -1e-6f;
}

// A point passes too, with a spread of 0. Such a segment fills its own bounding box, which is why
// the box distance is exact for it.
bool isAxisAligned(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = glm::abs(b - a);
    int spread = (d.x > 1e-6f) + (d.y > 1e-6f) + (d.z > 1e-6f);
    return spread <= 1;
}

// Closest points of two boxes, axis by axis; exact, and used for axis-aligned segments too.
float aabbAabbDistance(const Aabb& a, const Aabb& b, glm::vec3& onA, glm::vec3& onB) {
    for (int k = 0; k < 3; ++k) {
        if (a.max[k] < b.min[k]) {
            onA[k] = a.max[k];
            onB[k] = b.min[k];
        } else if (b.max[k] < a.min[k]) {
            onA[k] = a.min[k];
            onB[k] = b.max[k];
        } else {
            // Where the ranges overlap, both points take the middle of the shared part: 0..4 and
            // 2..6 give 3.
            float m = 0.5f * (std::max(a.min[k], b.min[k]) + std::min(a.max[k], b.max[k]));
            onA[k] = onB[k] = m;
        }
    }
    return glm::length(onA - onB);
}

// Inside a box: the face nearest to p, as an outward normal and the distance to it.
float nearestFace(const Aabb& box, const glm::vec3& p, glm::vec3& normal) {
    float best = kInf;
    for (int k = 0; k < 3; ++k) {
        float toMin = p[k] - box.min[k];
        float toMax = box.max[k] - p[k];
        // The strict comparisons settle ties for the lower axis, and for its min face.
        if (toMin < best) {
            best = toMin;
            normal = axisVector(k, -1.0f);
        }
        if (toMax < best) {
            best = toMax;
            normal = axisVector(k, 1.0f);
        }
    }
    return best;
}

bool boxBox(const Aabb& a, const Aabb& b, float margin, Contact& out) {
    float best = kInf;
    int axis = 0;
    for (int k = 0; k < 3; ++k) {
        // Overlap along this axis, negative for a gap: 0..2 against 1.5..4 gives 0.5.
        float o = std::min(a.max[k], b.max[k]) - std::max(a.min[k], b.min[k]);
        if (o < -margin) return false;
        // The axis of least overlap is the shortest way out, so it sets both normal and depth.
        if (o < best) {
            best = o;
            axis = k;
        }
    }
    // Equal centres count as positive, so the normal is never zero.
    float sign = a.center()[axis] >= b.center()[axis] ? 1.0f : -1.0f;
    out.normal = axisVector(axis, sign);
    out.depth = best;
    glm::vec3 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    out.point = 0.5f * (lo + hi);
    // Across the normal the point is the middle of the overlap; along it, it lies on b's face
    // towards a.
    out.point[axis] = sign > 0 ? b.max[axis] : b.min[axis];
    return true;
}

bool capsuleBox(const WorldShape& c, const Aabb& box, float margin, Contact& out) {
    glm::vec3 ps, pb;
    float d = segmentAabbDistance(c.a, c.b, box, ps, pb);
    if (d > c.radius + margin) return false;
    if (d > 1e-6f) {
        out.normal = (ps - pb) / d;
        out.depth = c.radius - d;
        out.point = pb;
        return true;
    }
    // The segment reaches the box, so the closest points give no direction and the nearest face
    // supplies one. With radius 0.5 and the face 0.2 away, the capsule has to move 0.7.
    float face = nearestFace(box, ps, out.normal);
    out.depth = c.radius + face;
    out.point = ps + out.normal * face;
    return true;
}

bool capsuleCapsule(const WorldShape& x, const WorldShape& y, float margin, Contact& out) {
    glm::vec3 cx, cy;
    float d = segmentSegmentDistance(x.a, x.b, y.a, y.b, cx, cy);
    float r = x.radius + y.radius;
    if (d > r + margin) return false;
    // Segments that meet leave no direction to divide out, so straight up stands in.
    out.normal = d > 1e-6f ? (cx - cy) / d : glm::vec3(0.0f, 1.0f, 0.0f);
    out.depth = r - d;
    out.point = cy + out.normal * y.radius;
    return true;
}

}  // namespace

glm::vec3 closestPoint(const Aabb& box, const glm::vec3& p) { return glm::clamp(p, box.min, box.max); }

float segmentAabbDistance(const glm::vec3& a, const glm::vec3& b, const Aabb& box, glm::vec3& onSegment,
                          glm::vec3& onBox) {
    if (isAxisAligned(a, b)) return aabbAabbDistance(Aabb{glm::min(a, b), glm::max(a, b)}, box, onSegment, onBox);
    // The distance from a point of the segment to a convex box is convex along the segment.
    auto dist2 = [&](float t) {
        glm::vec3 p = a + (b - a) * t;
        glm::vec3 q = closestPoint(box, p);
        return glm::dot(p - q, p - q);
    };
    float lo = 0.0f, hi = 1.0f;
    // Each pass keeps two thirds of the range, so 40 passes narrow it to about 1e-7, near float
    // precision.
    for (int i = 0; i < 40; ++i) {
        float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        if (dist2(m1) < dist2(m2))
            hi = m2;
        else
            lo = m1;
    }
    onSegment = a + (b - a) * (0.5f * (lo + hi));
    onBox = closestPoint(box, onSegment);
    return glm::length(onSegment - onBox);
}

float segmentSegmentDistance(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                             glm::vec3& c1, glm::vec3& c2) {
    constexpr float eps = 1e-10f;
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // Two points: s and t stay 0. The eps tests also keep zero out of the divisions by a and e.
    if (a <= eps && e <= eps) {
    } else if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float bb = glm::dot(d1, d2);
            float denom = a * e - bb * bb;
            // Parallel segments can have many closest pairs; s = 0 picks a start and t follows
            // from it.
            s = denom > eps ? std::clamp((bb * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (bb * s + f) / e;
            // t has left the second segment, so it is clamped to that end and s is worked out
            // again for it; the earlier s belonged to the unclamped t.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((bb - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return glm::length(c1 - c2);
}

bool contact(const WorldShape& a, const WorldShape& b, float margin, Contact& out) {
    using K = WorldShape::Kind;
    if (!a.box.expanded(margin).overlaps(b.box)) return false;
    if (a.kind == K::Box && b.kind == K::Box) return boxBox(a.box, b.box, margin, out);
    if (a.kind == K::Capsule && b.kind == K::Box) return capsuleBox(a, b.box, margin, out);
    if (a.kind == K::Box && b.kind == K::Capsule) {
        if (!capsuleBox(b, a.box, margin, out)) return false;
        out.point -= out.normal * out.depth;  // onto the capsule, which is the second shape here
        // capsuleBox gave the normal out of box a; callers expect it out of b, towards a.
        out.normal = -out.normal;
        return true;
    }
    return capsuleCapsule(a, b, margin, out);
}

bool overlap(const WorldShape& a, const WorldShape& b) {
    Contact c;
    // Shapes that merely touch have depth 0 and do not overlap.
    return contact(a, b, 0.0f, c) && c.depth > 0.0f;
}

bool sweptOverlap(const WorldShape& a, const glm::vec3& travel, const WorldShape& b) {
    const float length = glm::length(travel);
    // Written as a negation so that a NaN length also falls back to the plain test at the end
    // position.
    if (!(length > 1e-6f) || !std::isfinite(length)) return overlap(a, b);
    WorldShape at = a;
    // a stands where the step ended, so the sweep starts one travel back.
    at.translate(-travel);
    if (!at.box.merged(a.box).overlaps(b.box)) return false;
    // Conservative advancement: the gap is a lower bound on the distance, so stepping by it can
    // never step over b, and a grazing pass still ends after a bounded number of steps.
    constexpr int kMaxSteps = 64;
    constexpr float kMinStep = 1e-3f;
    float done = 0.0f;
    for (int i = 0; i < kMaxSteps; ++i) {
        Contact k;
        // The infinite margin makes contact report the gap at whatever distance. For two boxes it
        // is the widest gap on one axis: 3 on x and 4 on z give 4, less than the true 5.
        contact(at, b, kInf, k);
        if (k.depth > 0.0f) return true;
        // At a gap of zero the step would be zero as well and the loop would stand still, hence
        // the minimum.
        const float step = std::max(-k.depth, kMinStep);
        done += step;
        if (done >= length) return false;
        at.translate(travel * (step / length));
    }
    return overlap(a, b);
}

bool raycast(const WorldShape& shape, const glm::vec3& o, const glm::vec3& d, float maxDistance, float& distance,
             glm::vec3& normal) {
    if (shape.kind == WorldShape::Kind::Box) {
        float te, tx;
        int axis;
        // A negative te means the ray starts inside the box or past its entry, which counts as no
        // hit.
        if (!slab(shape.box, o, d, te, tx, axis) || axis < 0 || te < 0.0f || te > maxDistance) return false;
        distance = te;
        normal = axisVector(axis, d[axis] > 0 ? -1.0f : 1.0f);
        return true;
    }
    glm::vec3 cs, cb;
    const float r = shape.radius;
    // The first segment has no length, so this is the distance from the ray's origin to the
    // capsule's core.
    if (segmentSegmentDistance(o, o, shape.a, shape.b, cs, cb) < r) return false;  // starts inside
    float best = kInf;
    glm::vec3 axis = shape.b - shape.a;
    float len = glm::length(axis);
    if (len > 1e-6f) {
        glm::vec3 w = axis / len;
        glm::vec3 m = o - shape.a;
        // With the parts along the axis removed, the cylinder becomes a circle in the plane across
        // it, while t still measures along the ray.
        glm::vec3 dp = d - w * glm::dot(d, w), mp = m - w * glm::dot(m, w);
        float A = glm::dot(dp, dp), B = glm::dot(mp, dp), C = glm::dot(mp, mp) - r * r;
        float disc = B * B - A * C;
        // With A near zero the ray runs along the axis and can enter through a cap alone.
        if (A > 1e-12f && disc >= 0.0f) {
            float t = (-B - std::sqrt(disc)) / A;
            float s = glm::dot(m + d * t, w);
            // A hit beyond either end of the segment is off the side wall; the end spheres below
            // decide there.
            if (t >= 0.0f && s >= 0.0f && s <= len) {
                best = t;
                normal = glm::normalize(mp + dp * t);
            }
        }
    }
    for (const glm::vec3& c : {shape.a, shape.b}) {
        float t;
        if (raySphere(o, d, c, r, t) && t < best) {
            best = std::max(t, 0.0f);
            normal = glm::normalize(o + d * best - c);
        }
    }
    if (best == kInf || best > maxDistance) return false;
    distance = best;
    return true;
}

float signedDistance(const RoundedBox& rb, const glm::vec3& p, glm::vec3& normal) {
    glm::vec3 q = closestPoint(rb.core, p);
    glm::vec3 v = p - q;
    float d = glm::length(v);
    if (d > 1e-7f) {
        normal = v / d;
        return d - rb.radius;
    }
    // Inside the core, 0.2 from the nearest face with a radius of 0.1 gives -0.3.
    return -nearestFace(rb.core, p, normal) - rb.radius;
}

bool sweep(const RoundedBox& rb, const glm::vec3& o, const glm::vec3& d, float maxDistance, float& distance,
           glm::vec3& normal) {
    constexpr float eps = 1e-6f;
    const Aabb& c = rb.core;
    const float R = rb.radius;
    float te, tx;
    int axis;
    // The grown box encloses the rounded one, so a miss here is final. A hit is not, since its
    // square corners stick out past the rounding.
    if (!slab(c.expanded(R), o, d, te, tx, axis) || te > maxDistance) return false;

    // The rounded box is the union of three face slabs, twelve edge cylinders and eight corner
    // spheres; the first entry into any of them is the entry into the whole.
    float best = kInf;
    for (int k = 0; k < 3; ++k) {
        Aabb slabBox = c;
        // Growing the core along k alone puts the two flat faces of that axis in place without
        // filling in the edges.
        slabBox.min[k] -= R;
        slabBox.max[k] += R;
        if (slab(slabBox, o, d, te, tx, axis) && axis >= 0 && te >= -eps && te < best) {
            best = te;
            normal = axisVector(axis, d[axis] > 0 ? -1.0f : 1.0f);
        }
    }
    for (int k = 0; k < 3; ++k) {
        // The edges parallel to k are circles of radius R in the i-j plane, centred on the four
        // corners of the core there.
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        const float A = d[i] * d[i] + d[j] * d[j];
        if (A < 1e-12f) continue;
        for (float ci : {c.min[i], c.max[i]})
            for (float cj : {c.min[j], c.max[j]}) {
                const float oi = o[i] - ci, oj = o[j] - cj;
                const float B = oi * d[i] + oj * d[j];
                const float C = oi * oi + oj * oj - R * R;
                const float disc = B * B - A * C;
                if (disc < 0.0f) continue;
                const float t = (-B - std::sqrt(disc)) / A;
                if (t < -eps || t >= best) continue;
                const float pk = o[k] + d[k] * t;
                // Past the core's end along k the edge is over and a corner sphere takes its
                // place.
                if (pk < c.min[k] || pk > c.max[k]) continue;
                best = t;
                normal = glm::vec3(0.0f);
                normal[i] = oi + d[i] * t;
                normal[j] = oj + d[j] * t;
                normal = glm::normalize(normal);
            }
    }
    for (int n = 0; n < 8; ++n) {
        // The low three bits of n choose max or min per axis: n = 5 is max x, min y, max z.
        glm::vec3 corner(n & 1 ? c.max.x : c.min.x, n & 2 ? c.max.y : c.min.y, n & 4 ? c.max.z : c.min.z);
        float t;
        if (raySphere(o, d, corner, R, t) && t < best) {
            best = t;
            normal = glm::normalize(o + d * t - corner);
        }
    }
    if (best == kInf || best > maxDistance) return false;
    // The tolerances let through entries slightly behind the start; they are returned as 0.
    distance = std::max(best, 0.0f);
    return true;
}

}  // namespace kv::geometry
