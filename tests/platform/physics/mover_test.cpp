/*
 * Checks that CharacterMover walks, lands, slides, climbs and stops without entering solids. Most
 * tests build a small scene, run one engine frame and then call move() directly, with a
 * displacement worked out from a speed and a frame time. They read back the position, the grounded
 * state and the collision flags of that move. Parameter tables cover seams between slabs, very
 * fast moves and step heights, and a long random run checks the clearance from solids after each
 * move.
 */
#include <random>

#include "PhysicsScene.hpp"
#include "platform/physics/Geometry.hpp"

using namespace kv;
using namespace kv::test;

namespace {

constexpr float kGravity = -9.81f * 2.0f;  // the robot's gravity scale of 2
// The gap the mover is expected to keep from solids. The resting heights and wall distances below
// include it.
constexpr float kSkin = 0.02f;

class Mover : public PhysicsScene {
protected:
    // Falls like the robot: vertical speed keeps growing even while grounded, as the game never
    // resets it on the ground.
    CollisionFlags run(CharacterMover& m, float& vy, float forward, float frameTime) {
        // vy belongs to the caller and is changed in place, so the downward push grows with each
        // call. At 60 frames a second it reaches about -39 after two seconds, or 0.65 units a
        // frame, and the mover must still stand on the ground.
        vy += kGravity * frameTime;
        return m.move(glm::vec3(0.0f, vy, forward) * frameTime);
    }
};

TEST_F(Mover, FallsOntoGroundAndStandsOneSkinAboveIt) {
    ground("Ground", -50, 50);
    auto& m = mover("Robot", {0, 4, 0});
    frames(1);
    float vy = 0;
    bool everGrounded = false;
    for (int i = 0; i < 120; ++i) {
        CollisionFlags f = run(m, vy, 0, 1 / 60.0f);
        if (m.isGrounded()) {
            everGrounded = true;
            // Being grounded and the Below flag have to agree within the same move.
            EXPECT_TRUE(any(f & CollisionFlags::Below));
        }
    }
    EXPECT_TRUE(everGrounded);
    EXPECT_TRUE(m.isGrounded());
    EXPECT_NEAR(feet(m), kSkin, 1e-3f);

    // A jump takes it off the ground at once.
    m.move({0, 0.2f, 0});
    // Both answers describe the latest move, so one upward move without contact below clears them.
    EXPECT_FALSE(m.isGrounded());
    EXPECT_FALSE(any(m.collisionFlags() & CollisionFlags::Below));
}

struct SeamCase {
    const char* name;
    float gap;        // between the two slabs along z (negative: they overlap)
    float rise;       // second slab's top above the first's
    float zOffset;    // far down the track, where floats are coarse
};

class MoverSeams : public Mover, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(MoverSeams, RunsAcrossWithoutCatchingOrLeavingTheGround) {
    const SeamCase& s = GetParam();
    const float z0 = s.zOffset;
    ground("TileA", z0 - 20, z0 + 10.1f);
    ground("TileB", z0 + 10.1f + s.gap, z0 + 40, s.rise);
    // Starts 0.05 above its resting height, so it has to settle before the run is measured.
    auto& m = mover("Robot", {0, 1 + kSkin + 0.05f, z0});
    frames(1);
    const float speed = 13, frameTime = 1 / 60.0f;
    float vy = 0;
    for (int i = 0; i < 10; ++i) run(m, vy, speed, frameTime);  // settle
    ASSERT_TRUE(m.isGrounded());
    for (int i = 0; i < 90; ++i) {  // 19.5 units: well over the seam
        const float zBefore = m.transform().position().z;
        CollisionFlags f = run(m, vy, speed, frameTime);
        const float advanced = m.transform().position().z - zBefore;
        // A full frame at this speed covers about 0.217 units. Catching on the seam would show up
        // as a single short frame, which a check of the final position alone could hide.
        ASSERT_NEAR(advanced, speed * frameTime, 2e-3f) << "frame " << i;
        ASSERT_TRUE(m.isGrounded()) << "frame " << i;
        ASSERT_FALSE(any(f & CollisionFlags::Sides)) << "frame " << i;
    }
    EXPECT_GT(m.transform().position().z, z0 + 10.1f + 5);
    EXPECT_NEAR(feet(m), s.rise + kSkin, 5e-3f);
}

// Around z = 6000 neighbouring float values are about 0.0005 apart, so flush edges and tiny lips
// are blurred by rounding there. The last two cases repeat the seam under those conditions.
INSTANTIATE_TEST_SUITE_P(Seams, MoverSeams,
                         ::testing::Values(SeamCase{"Flush", 0, 0, 0}, SeamCase{"Overlapping", -0.05f, 0, 0},
                                           SeamCase{"HairlineGap", 0.004f, 0, 0},
                                           SeamCase{"TinyLip", 0, 0.003f, 0},
                                           SeamCase{"FlushFarDownTheTrack", 0, 0, 6000.3f},
                                           SeamCase{"LipFarDownTheTrack", 0.002f, 0.002f, 6000.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mover, StopsAtWallAndSlidesAlongIt) {
    ground("Ground", -50, 50);
    box("Wall", {0, 2.5f, 10.5f}, {20, 5, 1});  // face at z = 10
    auto& m = mover("Robot", {0, 1 + kSkin, 0});
    frames(1);
    float vy = 0;
    bool sides = false;
    // Without the wall the run would take the capsule's front to z = 13.5.
    for (int i = 0; i < 60; ++i) sides |= any(run(m, vy, 13, 1 / 60.0f) & CollisionFlags::Sides);  // 13 units
    EXPECT_TRUE(sides);
    const float front = m.transform().position().z + 0.5f;
    EXPECT_LE(front, 10.0f);
    // The front must stop short of the face by the skin and no more, so the wall neither lets the
    // mover in nor holds it at a distance.
    EXPECT_GT(front, 10.0f - kSkin - 1e-3f);
    EXPECT_TRUE(m.isGrounded());

    // Pressing diagonally into the wall: the push into it is lost, the sideways part is kept.
    const glm::vec3 before = m.transform().position();
    for (int i = 0; i < 30; ++i) {
        vy += kGravity / 60.0f;
        m.move(glm::vec3(3, vy, 6) / 60.0f);
    }
    const glm::vec3 after = m.transform().position();
    // Thirty moves of 3 / 60 = 0.05 sideways.
    EXPECT_NEAR(after.x - before.x, 1.5f, 1e-3f);
    EXPECT_NEAR(after.z, before.z, 1e-3f);
    EXPECT_TRUE(m.isGrounded());
}

struct TunnelCase {
    const char* name;
    glm::vec3 velocity;
    float frameTime;
};

class MoverTunnelling : public Mover, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(MoverTunnelling, FastMovesStopAtThinSolids) {
    const TunnelCase& c = GetParam();
    ground("Ground", -100, 100, 0.0f, 0.5f);
    box("ThinWall", {0, 2, 8.05f}, {20, 4, 0.1f});  // face at z = 8
    auto& m = mover("Robot", {0, 3, 0});
    frames(1);
    // Repeating the move also checks that a mover already resting against a solid is not pushed
    // through it by the next one.
    for (int i = 0; i < 10; ++i) m.move(c.velocity * c.frameTime);
    const glm::vec3 p = m.transform().position();
    // A lower bound and not an exact height, because the flat case never moves down and stays in
    // the air.
    EXPECT_GE(feet(m), 0.0f);
    EXPECT_LE(p.z + 0.5f, 8.0f);
}

// The single moves are 3 units down, about 16.7 down, 3 down with 6 forward, and 8 forward. All
// are far longer than the 0.5 ground slab or the 0.1 wall is thick.
INSTANTIATE_TEST_SUITE_P(Speeds, MoverTunnelling,
                         ::testing::Values(TunnelCase{"DownThirtyPerSecondLongFrame", {0, -30, 0}, 0.1f},
                                           TunnelCase{"DownAThousandPerSecond", {0, -1000, 0}, 1 / 60.0f},
                                           TunnelCase{"DiagonalIntoWall", {0, -30, 60}, 0.1f},
                                           TunnelCase{"FlatIntoWall", {0, 0, 400}, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
    float stepHeight;
    bool climbs;
};

class MoverSteps : public Mover, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoverSteps, ClimbsOnlyStepsUpToStepOffset) {
    const StepCase& c = GetParam();
    ground("Ground", -50, 50);
    box("Step", {0, c.stepHeight * 0.5f, 20}, {10, c.stepHeight, 20});  // starts at z = 10
    auto& m = mover("Robot", {0, 1 + kSkin, 0});
    m.stepOffset = 0.3f;
    frames(1);
    float vy = 0;
    // Enough to bring the centre to z = 12, on top of the step, if nothing stops it.
    for (int i = 0; i < 90; ++i) run(m, vy, 8, 1 / 60.0f);  // 12 units
    const float z = m.transform().position().z;
    if (c.climbs) {
        EXPECT_GT(z, 11.5f);
        EXPECT_NEAR(feet(m), c.stepHeight + kSkin, 5e-3f);
    } else {
        // A blocked capsule is stopped by its front, half a unit ahead of the centre, so the
        // centre stays before the step's face.
        EXPECT_LT(z, 10.0f);
        EXPECT_NEAR(feet(m), kSkin, 5e-3f);
    }
    EXPECT_TRUE(m.isGrounded());
}

// The heights lie on both sides of the step offset of 0.3 set in the test.
INSTANTIATE_TEST_SUITE_P(Heights, MoverSteps,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.6f, false},
                                           StepCase{1.5f, false}));

TEST_F(Mover, HeadHitsCeilingAndReportsAbove) {
    ground("Ground", -50, 50);
    box("Ceiling", {0, 3.25f, 0}, {10, 0.5f, 10});  // underside at 3
    auto& m = mover("Robot", {0, 1 + kSkin, 0});
    frames(1);
    // The head starts at 2.02 and the move asks for 5 units, so it has to be cut short just under
    // the ceiling.
    CollisionFlags f = m.move({0, 5, 0});
    EXPECT_TRUE(any(f & CollisionFlags::Above));
    EXPECT_NEAR(m.transform().position().y + 1, 3 - kSkin, 1e-3f);
}

TEST_F(Mover, TriggersAndIgnoredLayersDoNotBlock) {
    ground("Ground", -50, 50);
    box("Pickup", {0, 1, 5}, {4, 2, 1}, true);
    GameObject& ghostWall = box("GhostWall", {0, 2, 8}, {10, 4, 1});
    ghostWall.layer = 12;
    auto& m = mover("Robot", {0, 1 + kSkin, 0});
    // The ignored pair needs both layers: 11 on the mover and 12 on the wall. The pickup is passed
    // for another reason, as it is a trigger.
    m.gameObject().layer = 11;
    world.ignoreLayerCollision(11, 12);
    frames(1);
    float vy = 0;
    for (int i = 0; i < 60; ++i) run(m, vy, 13, 1 / 60.0f);
    // Sixty frames at 13 a second give the full 13 units, so neither object slowed the run.
    EXPECT_NEAR(m.transform().position().z, 13, 1e-2f);
}

// A rough track of tiles with lips, gaps, steps and walls, run through with random jumps and
// sideways pushes: whatever happens, the capsule never ends a move inside a solid.
TEST_F(Mover, NeverEndsAMoveInsideASolid) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // Borrowed pointers to colliders owned by the engine's objects, kept so that the clearance can
    // be measured against each solid.
    std::vector<BoxCollider*> solids;
    float z = -10;
    for (int i = 0; i < 40; ++i) {
        // Tiles are 3 to 9 units long, with tops within 0.03 of zero, which makes small lips
        // between neighbours.
        const float len = 3 + 6 * u(rng), top = 0.06f * (u(rng) - 0.5f);
        solids.push_back(ground("Tile", z, z + len, top).getComponent<BoxCollider>());
        if (u(rng) < 0.3f) {  // a step or a wall somewhere on the tile
            const float h = u(rng) < 0.5f ? 0.2f : 1.5f;
            // Obstacles are 1.5 wide and set up to 2 units off the centre line, so the run can get
            // by through stepping up, drifting sideways or jumping.
            solids.push_back(box("Obstacle", {4 * (u(rng) - 0.5f), top + h / 2, z + len / 2}, {1.5f, h, 1})
                                 .getComponent<BoxCollider>());
        }
        // About one tile in five is followed by a hairline gap of at most 0.01.
        z += len + (u(rng) < 0.2f ? 0.01f * u(rng) : 0.0f);
    }
    auto& m = mover("Robot", {0, 2, 0});
    frames(1);
    float vy = 0;
    for (int i = 0; i < 1500; ++i) {
        // Jumps start from the ground only. A take-off speed of 11 rises about 3 units, enough to
        // clear the 1.5 walls.
        if (m.isGrounded() && u(rng) < 0.03f) vy = 11;
        vy += kGravity / 60.0f;
        const glm::vec3 d = glm::vec3(4 * (u(rng) - 0.5f), vy, 8) / 60.0f;
        m.move(d);
        const WorldShape me = m.worldShape();
        for (BoxCollider* s : solids) {
            glm::vec3 onSeg, onBox;
            // A capsule is a segment with a radius, so the distance from segment to box less the
            // radius is the free space between the surfaces. At least half the skin must remain
            // after each move.
            float gap = geometry::segmentAabbDistance(me.a, me.b, s->bounds(), onSeg, onBox) - me.radius;
            ASSERT_GT(gap, 0.5f * kSkin) << "frame " << i << " at z " << m.transform().position().z;
        }
        // Stops before the end of the track, where the mover would run off the last tile.
        if (m.transform().position().z > z - 5) break;
    }
    // A mover stuck at the first obstacle would keep its clearance too, so the distance covered is
    // checked as well.
    EXPECT_GT(m.transform().position().z, 30.0f) << "the run got stuck";
}

TEST_F(Mover, InactiveOrDisabledMoverDoesNotMove) {
    ground("Ground", -50, 50);
    auto& m = mover("Robot", {0, 1 + kSkin, 0});
    frames(1);
    m.enabled = false;
    m.move({0, 0, 1});
    // Enabled again so that the second move is refused because of the inactive object alone.
    m.enabled = true;
    m.gameObject().setActive(false);
    m.move({0, 0, 1});
    // Compared exactly, since a refused move must not touch the position at all.
    EXPECT_EQ(m.transform().position().z, 0.0f);
    EXPECT_FALSE(m.isGrounded());
}

}  // namespace
