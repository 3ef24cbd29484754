/*
 * Checks how a Body moves and what contact does to it, with steps of 0.02 s so that expected
 * values can be worked out by hand. A typical test sets up a sphere, writes its fields directly,
 * runs a fixed number of frames and compares position and velocity. Gravity is switched off where
 * the motion should have a single cause. Contact is tried against ground, wall, kinematic and free
 * bodies, and a mover, which bodies pass through.
 */
#include <cmath>

#include "PhysicsScene.hpp"

using namespace kv;
using namespace kv::test;

namespace {

class Bodies : public PhysicsScene {
protected:
    // Gravity stays at its default, which pulls the body down, so a test that wants it to float
    // must clear useGravity.
    Body& body(const std::string& name, glm::vec3 position, float radius = 0.25f) {
        GameObject& o = engine.create(name);
        o.transform().setLocalPosition(position);
        o.addComponent<SphereCollider>().radius = radius;
        return o.addComponent<Body>();
    }
};

TEST_F(Bodies, FallUnderWorldGravity) {
    Body& b = body("Gun", {0, 100, 0});
    world.gravity = {0, -10, 0};
    frames(50);  // one second
    EXPECT_NEAR(b.velocity.y, -10.0f, 1e-4f);
    // Velocity first, then position, each step: 10 * 0.02^2 * (1 + 2 + ... + 50).
    EXPECT_NEAR(b.transform().position().y, 100.0f - 10.0f * 0.0004f * 1275.0f, 1e-3f);
}

TEST_F(Bodies, DragSlowsEachStepByOneOverOnePlusDragDt) {
    Body& b = body("Gun", {0, 0, 0});
    b.useGravity = false;
    b.drag = 5;
    b.velocity = {0, 0, 10};
    frames(10);
    // Drag 5 times 0.02 s is 0.1, so each step divides the speed by 1.1; ten steps bring 10 down
    // to about 3.86.
    EXPECT_NEAR(b.velocity.z, 10.0f * std::pow(1.0f / 1.1f, 10.0f), 1e-4f);
    EXPECT_GT(b.transform().position().z, 0.0f);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // for 1200 along z on a 2.5 mass
};

class BodyForces : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(BodyForces, AddForceActsOnceOnTheNextStep) {
    Body& b = body("Bullet", {0, 0, 0});
    b.useGravity = false;
    b.mass = 2.5f;
    b.addForce({0, 0, 1200}, GetParam().mode);
    frames(1);
    EXPECT_NEAR(b.velocity.z, GetParam().expectedSpeed, 1e-3f);
    frames(3);
    EXPECT_NEAR(b.velocity.z, GetParam().expectedSpeed, 1e-3f) << "one-shot: nothing more after the first step";
}

// Force counts both step time and mass, giving 9.6; Acceleration leaves out the mass, giving 24;
// Impulse leaves out the time, giving 480; VelocityChange leaves out both and gives 1200.
INSTANTIATE_TEST_SUITE_P(Modes, BodyForces,
                         ::testing::Values(ForceCase{ForceMode::Force, 1200 * 0.02f / 2.5f},
                                           ForceCase{ForceMode::Acceleration, 1200 * 0.02f},
                                           ForceCase{ForceMode::Impulse, 1200 / 2.5f},
                                           ForceCase{ForceMode::VelocityChange, 1200}));

TEST_F(Bodies, LandsOnGroundAndBothSidesHearTheCollisionOnce) {
    GameObject& g = ground("Ground", -10, 10);
    g.setTag("Ground");
    auto& groundEars = g.addComponent<Recorder>();
    Body& b = body("Moonbeam", {0, 3, 0}, 0.25f);
    b.gameObject().setTag("fire");
    auto& bodyEars = b.gameObject().addComponent<Recorder>();
    frames(150);  // falls for about 0.8 s, then rests

    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.01f);
    EXPECT_NEAR(b.velocity.y, 0.0f, 0.25f);
    // The body stays on the ground for the rest of the run, yet each side has one entry: the
    // callback marks the first touch, not each step in contact.
    ASSERT_EQ(bodyEars.log, std::vector<std::string>{"hit Ground"});
    ASSERT_EQ(groundEars.log, std::vector<std::string>{"hit Moonbeam"});
    const Collision& toBody = bodyEars.hits[0];
    EXPECT_EQ(toBody.tag(), "Ground");
    EXPECT_NEAR(toBody.normal.y, 1.0f, 1e-4f);
    EXPECT_LT(toBody.relativeVelocity.y, -5.0f);  // it was falling fast
    EXPECT_NEAR(toBody.point.y, 0.0f, 0.02f);
    // Each side gets the contact from its own view. The normal points towards the listener, up for
    // the body and down for the ground, and the relative velocity is the listener's minus the
    // other's, so its sign flips too.
    const Collision& toGround = groundEars.hits[0];
    EXPECT_EQ(toGround.tag(), "fire");
    EXPECT_NEAR(toGround.normal.y, -1.0f, 1e-4f);
    EXPECT_GT(toGround.relativeVelocity.y, 5.0f);
}

TEST_F(Bodies, FastBodyDoesNotPassThroughThinGround) {
    ground("Ground", -10, 10, 0.0f, 0.5f);
    Body& b = body("Bullet", {0, 3, 0}, 0.1f);
    // One step is several times the slab's 0.5 and the sphere's 0.2 together, yet the body must
    // end resting on top, its centre one radius up at 0.1.
    b.velocity = {0, -150, 0};  // 3 units per step
    frames(5);
    EXPECT_NEAR(b.transform().position().y, 0.1f, 0.01f);
}

TEST_F(Bodies, SlideAlongWallWithTheIntoWallSpeedRemoved) {
    box("Wall", {0, 0, 5.5f}, {20, 20, 1});
    Body& b = body("Bullet", {0, 0, 4}, 0.25f);
    b.useGravity = false;
    // The near face of the wall is at z = 5, so the centre has 0.75 to go. At 0.4 a step it
    // touches during the second, and the remaining steps slide along x.
    b.velocity = {3, 0, 20};
    frames(10);
    EXPECT_NEAR(b.velocity.z, 0.0f, 1e-4f);
    EXPECT_NEAR(b.velocity.x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.transform().position().z, 5.0f - 0.25f, 0.01f);
}

TEST_F(Bodies, KinematicBodyIsNotMovedAndPushesFreeOnes) {
    GameObject& platform = box("Platform", {0, -0.5f, 0}, {4, 1, 4});
    Body& k = platform.addComponent<Body>();
    k.isKinematic = true;
    Body& b = body("Crate", {0, 0.25f, 0}, 0.25f);
    frames(10);
    // Compared exactly, since neither gravity nor the crate resting on it may shift a kinematic
    // body at all.
    EXPECT_EQ(platform.transform().position().y, -0.5f);
    for (int i = 0; i < 20; ++i) {
        // Twenty raises of 0.05 lift the top from 0 to 1, with a step after each so that the crate
        // is pushed up little by little.
        platform.transform().setLocalPosition(platform.transform().localPosition() + glm::vec3(0, 0.05f, 0));  // raised by code
        frames(1);
    }
    EXPECT_NEAR(b.transform().position().y, 1.0f + 0.25f, 0.01f);  // rides on the top, now at 1
}

TEST_F(Bodies, FreeBodiesPushEachOtherApart) {
    world.gravity = {};
    Body& a = body("A", {0, 0, 0}, 0.5f);
    Body& b = body("B", {0, 0, 1.5f}, 0.5f);
    a.velocity = {0, 0, 5};
    frames(20);
    const float gap = b.transform().position().z - a.transform().position().z;
    // The radii add up to 1, so the centres may come no closer than that, give or take the small
    // tolerance.
    EXPECT_GE(gap, 1.0f - 1e-3f);
    EXPECT_GT(b.transform().position().z, 1.5f) << "the struck body was pushed";
}

TEST_F(Bodies, BodiesPassThroughMovers) {
    ground("Ground", -10, 10);
    auto& m = mover("Robot", {0, 1.02f, 0});
    Body& b = body("Bullet", {0, 1, -2}, 0.1f);
    b.useGravity = false;
    // At 0.4 a step the bullet goes from z = -2 to about 2, straight through the capsule standing
    // at z = 0.
    b.velocity = {0, 0, 20};
    frames(10);
    EXPECT_GT(b.transform().position().z, 1.0f);
    EXPECT_NEAR(m.transform().position().z, 0.0f, 1e-6f);
}

}  // namespace
