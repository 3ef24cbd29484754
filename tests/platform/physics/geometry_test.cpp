/*
 * Checks the geometry functions against slower or hand-worked answers. Ray sweeps against rounded
 * boxes are compared with fine marching along the ray, and segment-to-box distances with dense
 * sampling, both over random cases from fixed seeds. Contacts between boxes and capsules are
 * compared with a table of known normals and depths.
 */
#include <random>

#include <gtest/gtest.h>

#include "platform/physics/Geometry.hpp"

using namespace kv;
using namespace kv::geometry;

namespace {

// Brute force: march along the ray in fine steps until the point is inside.
float marchedEntry(const RoundedBox& rb, glm::vec3 o, glm::vec3 d, float maxT, float step) {
    glm::vec3 n;
    for (float t = 0; t <= maxT; t += step)
        if (signedDistance(rb, o + d * t, n) <= 0.0f) return t;
    // A negative value means no hit, since a real entry distance is zero or more.
    return -1.0f;
}

TEST(Geometry, SweepAgreesWithMarchingOnRandomRoundedBoxes) {
    // The fixed seed repeats the same cases from run to run of a build, so the case number in a
    // failure message can be looked up again.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        glm::vec3 c(u(rng), u(rng), u(rng));
        glm::vec3 h = glm::abs(glm::vec3(u(rng), u(rng), u(rng)));
        if (i % 4 == 0) h.x = h.z = 0;  // a vertical segment, as an upright capsule becomes
        RoundedBox rb{Aabb::around(c, h), 0.1f + 0.5f * std::abs(u(rng))};
        glm::vec3 o = glm::vec3(u(rng), u(rng), u(rng)) * 4.0f;
        glm::vec3 n;
        // Rays that start inside the shape are skipped, as they have no entry point to compare.
        if (signedDistance(rb, o, n) <= 0.0f) continue;
        // Aims roughly at the box's centre with a random deviation; fully random directions would
        // mostly miss and leave few hits to compare.
        glm::vec3 d = glm::normalize(glm::vec3(u(rng), u(rng), u(rng)) * 0.6f + glm::normalize(c - o));
        float t;
        const bool hit = sweep(rb, o, d, 8.0f, t, n);
        const float marched = marchedEntry(rb, o, d, 8.0f, 1e-3f);
        ASSERT_EQ(hit, marched >= 0.0f) << "case " << i;
        if (!hit) continue;
        ++hits;
        // Marching finds the first sample inside, up to one step of 0.001 past the true entry. The
        // tolerance is twice that, to leave room for rounding in the accumulated t.
        EXPECT_NEAR(t, marched, 2e-3f) << "case " << i;
        // The normal is the outward one at the entry point.
        glm::vec3 expected;
        // Taken a thousandth past the entry, so the reference normal comes from just inside the
        // surface.
        signedDistance(rb, o + d * (t + 1e-3f), expected);
        EXPECT_GT(glm::dot(n, expected), 0.99f) << "case " << i;
        EXPECT_LT(glm::dot(n, d), 0.0f) << "case " << i;
    }
    // Without this check the test could pass with hardly any normals or distances compared.
    EXPECT_GT(hits, 60) << "too few hits to say much";
}

TEST(Geometry, TiltedSegmentToBoxDistanceMatchesSampling) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    const Aabb box{{-0.5f, -1, -0.3f}, {0.5f, 1, 0.3f}};
    for (int i = 0; i < 200; ++i) {
        glm::vec3 a(u(rng), u(rng), u(rng)), b(u(rng), u(rng), u(rng));
        glm::vec3 s, q;
        const float d = segmentAabbDistance(a, b, box, s, q);
        float best = 1e9f;
        for (int k = 0; k <= 2000; ++k) {
            glm::vec3 p = a + (b - a) * (k / 2000.0f);
            best = std::min(best, glm::length(p - closestPoint(box, p)));
        }
        // Sampling can only overestimate the distance. The longest possible segment is about 6.93,
        // so samples lie at most 0.0035 apart and the nearest one is within 0.0018 of the true
        // closest point, inside the tolerance.
        EXPECT_NEAR(d, best, 2e-3f) << "case " << i;
    }
}

struct ContactCase {
    const char* name;
    WorldShape a, b;
    bool touching;
    glm::vec3 normal;  // from b towards a
    float depth;
};

class Contacts : public ::testing::TestWithParam<ContactCase> {};

TEST_P(Contacts, NormalPointsFromSecondToFirstWithLeastPenetration) {
    const ContactCase& c = GetParam();
    Contact k;
    // The depth must be positive as well, so shapes that merely touch do not count.
    const bool touching = contact(c.a, c.b, 0.0f, k) && k.depth > 0.0f;
    ASSERT_EQ(touching, c.touching);
    EXPECT_EQ(overlap(c.a, c.b), c.touching);
    // Pairs that are apart have no meaningful normal or depth, so their table values are left
    // unread.
    if (!touching) return;
    EXPECT_NEAR(glm::length(k.normal - c.normal), 0.0f, 1e-4f);
    EXPECT_NEAR(k.depth, c.depth, 1e-4f);
}

const Aabb kFloor{{-5, -1, -5}, {5, 0, 5}};
// The depths follow from the floor's top at y = 0. A sphere of radius 0.5 centred at 0.4 sinks
// 0.1, and one centred at -0.2 sinks 0.2 + 0.5 = 0.7. The tilted capsule's low end at 0.3 gives
// 0.2, and the capsules 0.8 apart overlap by 1.0 - 0.8 = 0.2. The last sphere is 0.3 off the
// corner on each axis, about 0.52 away, so it stays clear. Swapping a pair, as the first two cases
// do, flips the normal.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Contacts,
    ::testing::Values(
        ContactCase{"BoxSinkingIntoFloor", WorldShape::makeBox({{-1, -0.1f, -1}, {1, 1.9f, 1}}),
                    WorldShape::makeBox(kFloor), true, {0, 1, 0}, 0.1f},
        ContactCase{"FloorUnderBox", WorldShape::makeBox(kFloor), WorldShape::makeBox({{-1, -0.1f, -1}, {1, 1.9f, 1}}),
                    true, {0, -1, 0}, 0.1f},
        ContactCase{"SphereOnFloor", WorldShape::makeCapsule({0, 0.4f, 0}, {0, 0.4f, 0}, 0.5f),
                    WorldShape::makeBox(kFloor), true, {0, 1, 0}, 0.1f},
        ContactCase{"SphereCentreInsideFloor", WorldShape::makeCapsule({0, -0.2f, 0}, {0, -0.2f, 0}, 0.5f),
                    WorldShape::makeBox(kFloor), true, {0, 1, 0}, 0.7f},
        ContactCase{"FloorUnderTiltedCapsule", WorldShape::makeBox(kFloor),
                    WorldShape::makeCapsule({0, 0.3f, 0}, {1, 2, 0}, 0.5f), true, {0, -1, 0}, 0.2f},
        ContactCase{"CapsulesSideBySide", WorldShape::makeCapsule({0, 0, 0}, {0, 2, 0}, 0.5f),
                    WorldShape::makeCapsule({0.8f, 1, 0}, {0.8f, 3, 0}, 0.5f), true, {-1, 0, 0}, 0.2f},
        ContactCase{"SphereClearOfCorner", WorldShape::makeCapsule({5.3f, 0.3f, 5.3f}, {5.3f, 0.3f, 5.3f}, 0.5f),
                    WorldShape::makeBox(kFloor), false, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
