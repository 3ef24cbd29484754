/*
 * Tests shooting, aiming and the fireball on the fixture's armed robot. A press on the fire
 * control starts volleys that repeat until both the pointer and the key have let go, and each
 * projectile takes its direction from the mount it leaves. The aiming tests turn the arm joints
 * through the stick's handle and then confirm that a shot follows them. Collisions of the fireball
 * are delivered by calling its trigger method directly, so they do not depend on physics timing.
 */
#include <gtest/gtest.h>

#include "WeaponFixture.hpp"
#include "game/player/JoystickPlayerExample.hpp"
#include "game/player/fireballMotor.hpp"
#include "platform/core/Engine.hpp"

using namespace korvane;
using korvane::testing::WeaponFixture;

namespace {
struct VolleyCase {
    int character, level;
    size_t shotsPerVolley;
    const char* shot;  // the template every shot is cloned from
    float force;
};
// GoogleTest picks this up to print the parameter, so a failing row shows its character and level
// instead of raw bytes.
void PrintTo(const VolleyCase& c, std::ostream* os) { *os << "character " << c.character << " level " << c.level; }
class Volleys : public ::testing::TestWithParam<VolleyCase> {};
}  // namespace

TEST_P(Volleys, OnePressGivesTheRobotsVolleyAtItsLevelsForce) {
    const VolleyCase c = GetParam();
    WeaponFixture f(c.character, c.level);
    f.press();
    f.frames(1);
    f.release();  // let go before 0.2 s: the first volley still flies
    // Twenty frames are longer than the 0.2 s repeat, so a second volley would show up in the
    // count.
    f.frames(20);
    const auto shots = f.shots();
    ASSERT_EQ(shots.size(), c.shotsPerVolley);
    // The force acts for a single physics step. A shot pushed twice would fly at double this speed
    // and fail the check below.
    const float launch = c.force * kv::Time::fixedDeltaTime / WeaponFixture::kShotMass;
    for (auto* s : shots) {
        EXPECT_EQ(s->name, std::string(c.shot) + "(Clone)");
        const glm::vec3 v = s->getComponent<kv::Body>()->velocity;
        EXPECT_NEAR(v.z, launch, 1e-3f) << "pushed once, along its mount's facing";
        EXPECT_NEAR(v.y, 0, 1e-4f);
    }
}

// Level 2 fires four shots, because the shoulder cannons join the two arms. Levels 0 and 4 lie
// outside the range of 1 to 3 and give no shot, so their name and force are never compared.
INSTANTIATE_TEST_SUITE_P(Table, Volleys,
                         ::testing::Values(VolleyCase{0, 1, 2, "Shot0", 1200}, VolleyCase{1, 2, 4, "Shot4", 1500},
                                           VolleyCase{2, 3, 2, "Shot8", 1800}, VolleyCase{1, 0, 0, "", 0},
                                           VolleyCase{0, 4, 0, "", 0}));

TEST(Weapons, HeldFireShootsEveryFifthOfASecondAndStopsOnRelease) {
    WeaponFixture f(0, 1);
    int volleys = 0;
    kv::Ref<kv::GameObject> last;
    f.press();
    for (int frame = 0; frame < 60; ++frame) {  // one second held: at 0, 0.2, ..., 0.8 and 1.0
        f.frames(1);
        // Every volley puts a new projectile in left, so a change of that reference counts as one
        // volley.
        if (f.fire->left.get() != last.get()) ++volleys;
        last = f.fire->left;
    }
    f.release();
    // The volley due at exactly 1.0 s may fall just past the last frame, hence five or six.
    EXPECT_GE(volleys, 5);
    EXPECT_LE(volleys, 6);
    f.frames(30);
    EXPECT_EQ(f.fire->left.get(), last.get()) << "released: no more volleys";
}

TEST(Weapons, TheKeyAndTheControlHoldFireTogether) {
    WeaponFixture f(0, 1);
    f.input->press(kv::Key::Space);
    f.frames(1);
    f.press();
    f.input->release(kv::Key::Space);  // the pointer still holds it
    f.frames(30);
    EXPECT_TRUE(f.fire->held());
    // Half a second holds volleys at 0, 0.2 and 0.4 s with two shots each. A release of the key
    // that stopped the fire would leave fewer.
    EXPECT_GE(f.shots().size(), 6u);
    f.release();
    EXPECT_FALSE(f.fire->held());
}

TEST(Weapons, ADeadRobotShootsNothingWhileTheButtonKeepsRepeating) {
    WeaponFixture f(0, 1);
    f.motor->died = true;
    f.press();
    f.frames(30);
    // Death is checked at each shot and does not cancel the repeat.
    EXPECT_TRUE(f.fire->isInvoking(&firebutton::FireMe));
    EXPECT_TRUE(f.shots().empty());
}

TEST(Weapons, ProjectilesVanishAfterTheirLifetimeOrAtOnceOnTheGround) {
    WeaponFixture f(0, 1);
    f.press();
    f.frames(1);
    f.release();
    ASSERT_EQ(f.shots().size(), 2u);
    // With the frame already run, this stops three frames before the lifetime ends, and the next
    // eight go five frames beyond it.
    f.frames(int(BulletDestroy::kLifetime * 60) - 4);
    EXPECT_EQ(f.shots().size(), 2u);
    f.frames(8);
    EXPECT_TRUE(f.shots().empty());

    // Aimed steeply down, the volley meets the ground well before its time is up.
    f.leftArm->transform().setRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
    f.rightArm->transform().setRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
    f.press();
    f.frames(1);
    f.release();
    ASSERT_EQ(f.shots().size(), 2u);
    f.frames(6);
    EXPECT_TRUE(f.shots().empty());
}

TEST(Aim, TheHandleTiltsTheArmsByHalfItsDownwardOffset) {
    struct Case {
        glm::vec2 handle;
        float degrees;
    };
    // Downward offset is halved, so (10, -40) gives 20 degrees. A handle left of the centre adds
    // 30, which makes (-10, -40) 50. Above the centre the tilt is 0 on either side.
    for (const Case c : {Case{{-10, -40}, 50}, Case{{10, -40}, 20}, Case{{10, 40}, 0}, Case{{-30, 60}, 0}, Case{{0, -60}, 30}})
        EXPECT_FLOAT_EQ(JoystickPlayerExample::tiltFor(c.handle.x, c.handle.y), c.degrees)
            << c.handle.x << "," << c.handle.y;

    WeaponFixture f(0, 2);
    kv::GameObject& handle = f.engine->create("Handle");
    auto& aim = f.engine->create("AimStick").addComponent<JoystickPlayerExample>();
    aim.Handler = &handle;
    f.frames(40);  // past its half-second set-up
    // The stick turns the parent of each tagged mount, so it must have found the joints and not
    // the mounts themselves.
    ASSERT_EQ(aim.LeftHandparent.get(), f.leftArm);
    ASSERT_EQ(aim.ShoulderParent.get(), f.shoulders) << "level 2 aims the shoulders too";
    // The body leans into its run; the guns at rest stay level with the robot.
    f.motor->gameObject().child(1)->transform().setLocalRotation(glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0)));
    f.frames(2);
    EXPECT_NEAR(f.leftArm->transform().forward().y, 0, 1e-5f);
    handle.transform().setLocalPosition({10, -40, 0});
    f.frames(3);
    for (kv::GameObject* joint : {f.leftArm, f.rightArm, f.shoulders}) {
        const glm::vec3 facing = joint->transform().forward();
        // Measures the downward angle of the facing in the vertical plane, with positive values
        // pointing below the horizon.
        EXPECT_NEAR(glm::degrees(std::atan2(-facing.y, facing.z)), 20, 0.01f) << joint->name;
    }
    // The volley follows the arms.
    f.press();
    f.release();
    // No frame has run since the press, so the volley must be created inside the press itself.
    kv::Ref<kv::Body> shot = f.fire->left->getComponent<kv::Body>();
    // The projectile has no speed until a physics step applies its force, and a rendered frame
    // need not contain one. Three frames are enough to wait.
    for (int i = 0; i < 3 && shot && shot->velocity.z == 0; ++i) f.frames(1);
    ASSERT_TRUE(shot);
    const glm::vec3 v = shot->velocity;
    EXPECT_NEAR(glm::degrees(std::atan2(-v.y, v.z)), 20, 0.01f);

    // Lifting the finger puts the arms back.
    f.input->pointerDown({5, 5});
    f.frames(1);
    f.input->pointerUp({5, 5});
    // The test returns the handle to the centre itself, alongside the lifted pointer.
    handle.transform().setLocalPosition({0, 0, 0});
    f.frames(3);
    EXPECT_NEAR(f.leftArm->transform().forward().y, 0, 1e-5f);
    EXPECT_NEAR(f.shoulders->transform().forward().y, 0, 1e-5f);
}

// A still robot: the hold has nothing above the arm to follow, and still puts back what turned
// the arm itself, and follows a body that leans afterwards.
TEST(Aim, TheArmIsHeldWhenItIsTurnedUnderAStillBody) {
    // A bare engine without the motor, so nothing else turns the joints. Only the left hand
    // exists, which means the stick must also cope without a right hand or shoulders.
    kv::Engine engine;
    kv::GameObject& robot = engine.create("Robot");
    robot.setTag("Player");
    kv::GameObject& body = engine.create("Body", &robot);
    kv::GameObject& arm = engine.create("LeftArm", &body);
    engine.create("LeftHand", &arm).setTag("RobotLeftHand");
    engine.create("AimStick").addComponent<JoystickPlayerExample>();
    for (int i = 0; i < 40; ++i) engine.frame(1.0f / 60);  // past its half-second set-up
    const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    arm.transform().setLocalRotation(turned);
    engine.frame(1.0f / 60);
    EXPECT_NEAR(arm.transform().forward().y, 0, 1e-5f) << "the arm itself turned";
    // The arm stays level in world space, so its local rotation has to cancel the 30 degrees of
    // the body.
    body.transform().setLocalRotation(turned);
    engine.frame(1.0f / 60);
    EXPECT_NEAR(arm.transform().forward().y, 0, 1e-5f) << "the body leant";
}

TEST(Fireball, BurnsThroughEnemiesForABatteryEachAndBurstsOnTheGround) {
    WeaponFixture f(0, 1);
    kv::GameObject& ball = f.engine->create("Fireball");
    auto& motor = ball.addComponent<fireballMotor>();
    auto& own = ball.addComponent<kv::SphereCollider>();
    own.isTrigger = true;
    f.frames(1);
    auto enemy = [&](float z) {
        kv::GameObject& e = f.engine->create("Enemy");
        e.setTag("Enemy");
        e.transform().setLocalPosition({0, 0, z});
        // Returned as a reference that empties on destruction, so the test can ask about an enemy
        // after it has been burnt.
        return kv::Ref<kv::GameObject>(e);
    };
    kv::Ref<kv::GameObject> first = enemy(50), second = enemy(60);
    motor.onTriggerEnter(first->addComponent<kv::BoxCollider>());
    motor.onTriggerEnter(second->addComponent<kv::BoxCollider>());
    f.frames(1);
    EXPECT_FALSE(first || second);
    EXPECT_EQ(f.gm->countCoin, 2);
    kv::Ref<kv::GameObject> alive = ball;
    // The ball must outlast the first 20 frames, about 0.33 s, and be gone after 40, about 0.67 s.
    // That places its end around the half second.
    motor.onTriggerEnter(*f.engine->findWithTag("Ground")->getComponent<kv::BoxCollider>());
    f.frames(20);
    EXPECT_TRUE(alive) << "it lingers for half a second";
    f.frames(20);
    EXPECT_FALSE(alive);
}
