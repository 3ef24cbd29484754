/*
 * Checks the two airborne hazards, swords and clouds, by building one on the enemy fixture's flat
 * track and handing its trigger handler a collider directly, so no test waits for the physics to
 * bring a contact about. The robot, the notice strips and the storm cloud's burn are then read
 * back, some at once and some after stepping frames, since destruction and the burn need time to
 * pass. Each test, and each row of the drain table, builds its own fixture, so hits and battery
 * start afresh.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "game/world/BirdMotor.hpp"
#include "game/world/CloudMotor.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/UiRect.hpp"

using namespace korvane;
using korvane::testing::EnemyFixture;

namespace {
// Both builders wake the new object and run one frame before returning, so what it sets up at its
// start, such as a sword's marker and notice, is there for the test to look up.
struct Air : EnemyFixture {
    kv::GameObject& sword(glm::vec3 at, float speed = 15) {
        auto& s = engine->create("Sword");
        s.transform().setLocalPosition(at);
        auto& mover = s.addComponent<kv::CharacterMover>();
        mover.radius = 0.1f;
        mover.height = 0.2f;
        auto& b = s.addComponent<BirdMotor>();
        b.speed = speed;
        b.redTarget = {"Marker", [](kv::Engine& e) -> kv::GameObject& {
                           auto& m = e.create("Marker");
                           m.addComponent<kv::UiRect>().sizeDelta = {40, 40};
                           return m;
                       }};
        b.deadEffect = marked("SwordBurst");
        engine->awakePending();
        frames(1);
        return s;
    }
    kv::GameObject& cloud(glm::vec3 at) {
        auto& c = engine->create("Cloud");
        c.transform().setLocalPosition(at);
        c.addComponent<CloudMotor>().blackEffect = marked("Smoke");
        engine->awakePending();
        frames(1);
        return c;
    }
    CloudBurnPoint& burn() { return *storm->getComponent<CloudBurnPoint>(); }
};
}  // namespace

TEST(Swords, TheShieldBreaksASwordWithoutTouchingTheRobot) {
    Air f;
    auto& s = f.sword({0, 1, 60});
    // The reference is taken before the contact because it tests false once the sword is
    // destroyed; `s` itself must not be used after that frame.
    kv::Ref<kv::GameObject> ref = s;
    ASSERT_EQ(f.named("Marker").size(), 1u);
    s.getComponent<BirdMotor>()->onTriggerEnter(f.tagged("Shield"));
    f.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(f.motor->died);
    EXPECT_FALSE(f.motor->attackFly);
    EXPECT_EQ(f.named("SwordBurst").size(), 1u);
    EXPECT_TRUE(f.named("Marker").empty());
}

TEST(Swords, ASwordKillsTheRobotItTouchesWhateverElseIsOn) {
    Air f;
    // Both states are switched on before the contact to show that neither spares the robot, and
    // that the hit leaves attackFly on.
    f.motor->attackFly = true;
    f.motor->SSActive = true;
    auto& s = f.sword({0, 1, 60});
    s.getComponent<BirdMotor>()->onTriggerEnter(*f.motor->controller);
    EXPECT_TRUE(f.motor->died);
    EXPECT_TRUE(f.motor->attackFly);
    EXPECT_FLOAT_EQ(f.motor->getFlyTimer, 5.0f);
}

TEST(Swords, NoticeAndMarkerCountDownAndGoWithinThirteen) {
    Air f;
    f.motor->enabled = false;  // the robot stands at z = 2
    auto& s = f.sword({0, 3, 102}, 20);
    auto* b = s.getComponent<BirdMotor>();
    ASSERT_EQ(f.enemyStrip->listNotif.size(), 1u);
    kv::Ref<kv::GameObject> notice = f.enemyStrip->listNotif.front();
    EXPECT_TRUE(notice->child(size_t(EnemyNoticeSlot::SwordIcon))->activeSelf());
    EXPECT_FALSE(notice->child(size_t(EnemyNoticeSlot::GiantIcon))->activeSelf());
    f.frames(1);
    EXPECT_EQ(notice->child(size_t(EnemyNoticeSlot::Distance))->getComponent<kv::Text>()->text,
              noticeDistance(b->swordPos));
    kv::Ref<kv::GameObject> marker = f.named("Marker").front();
    const std::string first = b->swordPosText;
    while (b->swordPos > 13.5f) f.frames(1);
    EXPECT_NE(b->swordPosText, first);
    EXPECT_EQ(notice->child(size_t(EnemyNoticeSlot::Distance))->getComponent<kv::Text>()->text,
              noticeDistance(b->swordPos)) << "the label follows the sword in";
    // At 20 units a second and 60 frames a second a frame covers a third of a unit, so the loop
    // stops between about 13.2 and 13.5, with the marker still up. Three more frames cover a whole
    // unit and pass 13.
    EXPECT_TRUE(marker);
    f.frames(3);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(notice);
    EXPECT_FLOAT_EQ(s.transform().position().y, 3.0f) << "swords fly level";
}

TEST(Clouds, ACloudSlowsTheRobotOnceAndEveryCloudFeedsTheBurn) {
    Air f;
    f.gm->countCoin = 50;
    auto& first = f.cloud({0, 6, 80});
    kv::Ref<kv::GameObject> ref = first;
    first.getComponent<CloudMotor>()->onTriggerEnter(*f.motor->controller);
    f.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(f.storm->activeSelf());
    EXPECT_EQ(f.powerStrip->listNotif.size(), 1u);
    EXPECT_EQ(f.powerStrip->listNotif.front()->name, "Black Cloud");
    EXPECT_FLOAT_EQ(f.motor->speed, f.motor->currentSpeed + f.motor->decreaseSpeed);
    EXPECT_TRUE(f.motor->attackFly);
    EXPECT_EQ(f.burn().cloudCountHit, 1);
    EXPECT_EQ(f.named("Smoke").size(), 1u);

    // A second cloud while the hit is on: no new notice, no further slowdown, but a bigger burn.
    f.motor->speed = 7;
    // The 7 is a probe value: a second slowdown would overwrite it. No frame runs after this
    // contact, so the checks below see what the handler itself did.
    f.cloud({0, 6, 90}).getComponent<CloudMotor>()->onTriggerEnter(*f.motor->controller);
    EXPECT_EQ(f.powerStrip->listNotif.size(), 1u);
    EXPECT_FLOAT_EQ(f.motor->speed, 7);
    EXPECT_EQ(f.burn().cloudCountHit, 2);
    EXPECT_FLOAT_EQ(f.burn().timeBurn, 5);
    EXPECT_EQ(f.motor->countCloud, 2);
}

TEST(Clouds, TheBurnDrainsEveryHalfSecondNeverBelowZeroAndEndsAfterFive) {
    const struct {
        // A drain takes one battery per cloud hit: 3 - 1 leaves 2, while 1 - 2 would be -1 and
        // stops at 0.
        int battery, clouds, afterOneDrain;
    } cases[] = {{3, 1, 2}, {1, 2, 0}};
    for (const auto& c : cases) {
        Air f;
        f.gm->countCoin = c.battery;
        for (int i = 0; i < c.clouds; ++i)
            f.cloud({0, 6, 80}).getComponent<CloudMotor>()->onTriggerEnter(*f.motor->controller);
        // Just past one half-second interval and well short of the next, so exactly one drain has
        // happened.
        f.gameSeconds(0.51f);
        EXPECT_EQ(f.gm->countCoin, c.afterOneDrain) << c.battery << " Battery, " << c.clouds << " clouds";
        ASSERT_FALSE(f.named("Bubble").empty());
        kv::GameObject* bubble = f.named("Bubble").front();
        EXPECT_EQ(bubble->parent(), &f.motor->gameObject()) << "the bubble rides with the robot";
        // The label gives the number of clouds, not what was really taken: the second row shows
        // "-2" though only 1 was left.
        EXPECT_EQ(bubble->child(0)->child(0)->getComponent<kv::Text>()->text, "-" + std::to_string(c.clouds));
    }
    Air f;
    f.gm->countCoin = 100;
    // Switched on by hand so that the end of the burn has something to turn off.
    f.speedLines->setActive(true);
    f.cloud({0, 6, 80}).getComponent<CloudMotor>()->onTriggerEnter(*f.motor->controller);
    f.gameSeconds(5.05f);
    // With drains about 31 frames (0.517 s) apart, the ninth comes near 4.65 s and a tenth would
    // come near 5.17 s, after the burn is over.
    EXPECT_EQ(f.gm->countCoin, 100 - 9) << "nine drains of a little more than half a second in five";
    EXPECT_FALSE(f.storm->activeSelf());
    EXPECT_FALSE(f.speedLines->activeSelf());
    EXPECT_EQ(f.burn().cloudCountHit, 0);
}

TEST(Clouds, TheBurnRunsOnGameTimeSoAnIntroductionNearlyStopsIt) {
    Air f;
    f.gm->countCoin = 100;
    f.cloud({0, 6, 80}).getComponent<CloudMotor>()->onTriggerEnter(*f.motor->controller);
    kv::Time::setTimeScale(0.05f);
    // 300 frames at a scale of 0.05 are only 0.25 s of game time, short of the first drain at half
    // a second.
    f.frames(60 * 5);  // five real seconds
    EXPECT_EQ(f.gm->countCoin, 100);
    // The time scale is shared by the whole process, so it is put back for the tests that follow;
    // a failed EXPECT above does not skip this.
    kv::Time::setTimeScale(1);
}
