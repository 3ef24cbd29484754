/*
 * Tests the timed powers: shield, boost, wings and cloud. The shield and the cloud are started by
 * writing the motor's flag and timer together, while the boost and the wings spend a stored count
 * through the motor's own calls. Frames are then stepped across each timer's thresholds, and two
 * of the tests overlap a running power with something else to see which one waits.
 */
#include <gtest/gtest.h>

#include "MotorFixture.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"

using namespace korvane;
using korvane::testing::addSlots;
using korvane::testing::at;
using korvane::testing::MotorFixture;

namespace {
// A notice like the run screen's: its icons, the cloud's count label, the wings' two looks and
// the countdown bar.
kv::GameObject& notice(kv::Engine& e) {
    // Slots are added from the outside in, because at() can only reach a child whose parent
    // already has its slots.
    kv::GameObject& n = e.create("Notice");
    addSlots<NoticeChild>(e, n);
    addSlots<NoticeCloudChild>(e, at(n, NoticeChild::Cloud));
    at(at(n, NoticeChild::Cloud), NoticeCloudChild::Count).addComponent<kv::Text>();
    addSlots<NoticeWingsChild>(e, at(n, NoticeChild::Wings));
    at(at(n, NoticeChild::Wings), NoticeWingsChild::Spent).setActive(false);
    at(n, NoticeChild::Countdown).addComponent<kv::Image>();
    return n;
}
float fill(kv::GameObject& n) { return at(n, NoticeChild::Countdown).getComponent<kv::Image>()->fillAmount; }
}  // namespace

TEST(Powers, TheShieldCountsDownItsLookAndEnds) {
    MotorFixture f;
    auto& shieldAnim = at(f.motor->gameObject(), RobotChild::Shield).addComponent<kv::Animator>();
    f.motor->shieldAnim = &shieldAnim;
    kv::GameObject& n = notice(*f.engine);
    f.motor->listShieldlNotif = {&n};
    f.motor->shieldActive = true;
    f.motor->timeShield = 3.5f;
    f.frames(6);
    EXPECT_TRUE(shieldAnim.getBool("Play"));
    // Six frames take 0.1 s from the timer, and the bar shows the rest as a share of five seconds:
    // 3.4 / 5 = 0.68.
    EXPECT_NEAR(fill(n), 3.4f / 5, 0.01f);
    f.frames(60);  // 2.4 s left: between 2 and 3 nothing changes
    EXPECT_TRUE(shieldAnim.getBool("Play"));
    EXPECT_FALSE(shieldAnim.getBool("Expired"));
    // Now 96 frames, or 1.6 s, have gone and 1.9 s are left. Below two seconds the look changes
    // from Play to Expired, but the shield object stays active until the timer runs out.
    f.frames(30);
    EXPECT_TRUE(shieldAnim.getBool("Expired"));
    EXPECT_FALSE(shieldAnim.getBool("Play"));
    EXPECT_TRUE(at(f.motor->gameObject(), RobotChild::Shield).activeSelf());
    f.frames(130);
    EXPECT_FALSE(f.motor->shieldActive);
    EXPECT_FALSE(at(f.motor->gameObject(), RobotChild::Shield).activeSelf());
    EXPECT_TRUE(f.motor->listShieldlNotif.empty()) << "its notice went with it";
}

TEST(Powers, AStoredBoostSpeedsUpOnceHoldsTheLevelSpeedAndEnds) {
    MotorFixture f;
    f.setLevel(3);
    set(keys::Boost, 2);
    // The boost adds to the level's speed, so level 3's 8 must have reached currentSpeed before
    // Power() is called.
    f.frames(2);
    ASSERT_FLOAT_EQ(f.motor->currentSpeed, 8);
    f.motor->Power();
    EXPECT_FLOAT_EQ(f.motor->speed, 8 + f.motor->superSpeed);
    EXPECT_EQ(get(keys::Boost), 1);
    f.motor->getNotifSpell();  // a boot taken while one runs changes nothing
    EXPECT_FLOAT_EQ(f.motor->speed, 8 + f.motor->superSpeed);
    f.setLevel(5);
    f.frames(120);
    EXPECT_FLOAT_EQ(f.motor->speed, 8 + f.motor->superSpeed) << "the level table waits for the boot";
    // That makes 320 frames, about 5.3 s, which is past the boot's end. Only then can level 5's
    // waiting speed of 9 come in.
    f.frames(200);
    EXPECT_FALSE(f.motor->SSActive);
    f.frames(2);
    EXPECT_FLOAT_EQ(f.motor->speed, 9);
}

TEST(Powers, ACloudDuringTheWingsHoldsThemAndTheyEndAfterIt) {
    MotorFixture f;
    f.setLevel(5);
    set(keys::Wing, 1);
    f.frames(2);
    f.motor->Powerwing();
    EXPECT_EQ(get(keys::Wing), 0);
    f.frames(30);
    // Each frame the wings put the robot back at 3.15 before it moves by its jump speed.
    EXPECT_GE(f.height(), 3.15f);
    // The upper bound is one frame at the jump speed of 13, about 0.22, plus a margin of 0.1 above
    // the height the wings reset to.
    EXPECT_LE(f.height(), 3.15f + 13.0f / 60.0f + 0.1f);
    f.motor->attackFly = true;
    f.motor->getFlyTimer = 1;
    f.motor->decreaseSpeedActive();
    f.frames(1);
    // The cloud brings the wings' timer to zero, yet FlySkillItem stays set: the wings cannot end
    // while attackFly is on.
    EXPECT_FLOAT_EQ(f.motor->itemFlyTimer, 0);
    EXPECT_TRUE(f.motor->FlySkillItem);
    f.frames(60);
    EXPECT_FALSE(f.motor->attackFly);
    f.frames(1);
    EXPECT_FALSE(f.motor->FlySkillItem) << "the wings end the frame after the cloud";
    EXPECT_FLOAT_EQ(f.motor->speed, f.motor->currentSpeed);
}

TEST(Powers, ACloudHitWithoutJumpsGrowsTheJumpAllowance) {
    MotorFixture f;
    f.setLevel(12);
    f.frames(2);
    kv::GameObject& n = notice(*f.engine);
    f.motor->listCloudlNotif = {&n};
    f.motor->attackFly = true;
    f.motor->getFlyTimer = 0.5f;
    f.motor->countCloud = 2;
    // The allowance is read before the cloud ends, because its end is what raises max_jump by
    // countFly and clears countCloud.
    const int allowance = f.motor->max_jump;
    f.frames(3);
    EXPECT_EQ(at(at(n, NoticeChild::Cloud), NoticeCloudChild::Count).getComponent<kv::Text>()->text, "2x");
    // With the three frames above this is about 0.7 s, enough to outlast the half-second cloud.
    f.frames(40);
    EXPECT_FALSE(f.motor->attackFly);
    EXPECT_EQ(f.motor->max_jump, allowance + f.motor->countFly);
    EXPECT_EQ(f.motor->countCloud, 0);
}
