#include <gtest/gtest.h>

#include "MotorFixture.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

using namespace korvane;
using korvane::testing::MotorFixture;

TEST(Movement, RunsForwardAtTheLevelsSpeedOnItsLane) {
    // Each pair is a level and its speed in units per second; the row for 30 checks that the speed
    // stays at 13 past level 11.
    const std::pair<int, float> table[] = {{1, 6}, {2, 6}, {3, 8}, {4, 8}, {5, 9}, {6, 9}, {7, 10},
                                           {8, 10}, {9, 11}, {10, 11}, {11, 13}, {30, 13}};
    for (auto [level, speed] : table) {
        MotorFixture f;
        f.setLevel(level);
        ASSERT_TRUE(f.land());
        f.frames(2);  // the new speed applies from the frame after it is set
        const float z0 = f.motor->transform().position().z;
        f.frames(60);
        EXPECT_FLOAT_EQ(f.motor->speed, speed) << level;
        // Sixty frames are one second, so the distance covered equals the speed. The tolerance is
        // below one frame's travel even at speed 6, which is 0.1, so a single lost frame fails.
        EXPECT_NEAR(f.motor->transform().position().z - z0, speed, 0.05f) << level;
        EXPECT_FLOAT_EQ(f.motor->transform().position().x, 0.0f);
    }
}

TEST(Movement, LevelZeroKeepsTheScenesSpeedAndTheBootHoldsTheTable) {
    MotorFixture f;
    // Level 0 sets no speed of its own, so the 7 written by hand survives. SSActive holds the
    // table back in the same way, and clearing it lets the waiting level 11 speed in on the next
    // frame.
    f.setLevel(0);
    f.motor->speed = 7;
    f.frames(5);
    EXPECT_FLOAT_EQ(f.motor->speed, 7);
    f.motor->SSActive = true;
    f.motor->speed = 20;
    f.setLevel(11);
    f.frames(5);
    EXPECT_FLOAT_EQ(f.motor->speed, 20) << "the boot holds its speed across a level change";
    f.motor->SSActive = false;
    f.frames(1);
    EXPECT_FLOAT_EQ(f.motor->speed, 13);
}

TEST(Jumping, LevelNineDoubleJumpDoublesGravityAboveFive) {
    MotorFixture f;
    f.setLevel(9);
    ASSERT_TRUE(f.land());
    f.frames(1);
    f.motor->Jump();
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, 11);
    f.frames(20);  // near the top of the first jump
    f.motor->Jump();
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, 13) << "the second jump is stronger";
    float peak = 0;
    // The gravity check runs only above height 5 during the second jump. Without this flag a jump
    // that stayed low would pass with nothing checked.
    bool sawHeavy = false;
    for (int i = 0; i < 200 && !f.motor->controller->isGrounded(); ++i) {
        f.frames(1);
        peak = std::max(peak, f.height());
        if (f.height() > 5 && f.motor->currentJump == 2) {
            EXPECT_FLOAT_EQ(f.motor->gravityScale, 4);
            sawHeavy = true;
        }
    }
    EXPECT_TRUE(sawHeavy) << "peak " << peak;
    ASSERT_TRUE(f.land());
    EXPECT_FLOAT_EQ(f.motor->gravityScale, 2);
    // A third press in the air does not lift the robot.
    f.motor->Jump();
    // Five frames take the robot off the ground first, so the next press counts as the second jump
    // and the one after it as the third.
    f.frames(5);
    f.motor->Jump();
    const float vy = f.motor->moveVector.y;
    f.motor->Jump();
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, vy);
}

TEST(Jumping, LevelTenFlapsCountDownAndRunOut) {
    MotorFixture f;
    f.setLevel(10);
    ASSERT_TRUE(f.land());
    f.frames(1);
    f.motor->Jump();
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, 11);
    f.frames(3);
    f.motor->Jump();
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, 11) << "second press at the restored jump force";
    f.frames(3);
    std::vector<std::string> labels;
    // Presses 3 to 7 are the five flaps, each with force 5 instead of 11. The label shows what is
    // left after each: 4x, 3x, 2x, 1x. The fifth flap switches to the spent look, and the hidden
    // label keeps its last text, hence the second 1x.
    for (int press = 3; press <= 7; ++press) {
        f.motor->Jump();
        EXPECT_FLOAT_EQ(f.motor->moveVector.y, 5) << press;
        f.frames(2);
        labels.push_back(f.label());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"4x", "3x", "2x", "1x", "1x"}));
    EXPECT_FALSE(f.ready()->activeSelf());
    EXPECT_TRUE(f.spent()->activeSelf()) << "flight used up";
    const float vy = f.motor->moveVector.y;
    f.motor->Jump();
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, vy) << "an eighth press does nothing";
    ASSERT_TRUE(f.land());
    f.frames(1);
    EXPECT_TRUE(f.ready()->activeSelf());
    // Landing refills the flaps: countFly is back at canFly and the ready look returns.
    EXPECT_EQ(f.motor->countFly, f.motor->canFly);
}

TEST(Jumping, LevelTwentyFlapsNeverRunOut) {
    MotorFixture f;
    f.setLevel(20);
    ASSERT_TRUE(f.land());
    f.frames(1);
    f.motor->Jump();
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, 11);
    f.frames(6);
    f.motor->Jump();
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, 11) << "the second press still has the full force";
    // These 28 flaps go far beyond the five that level 10 allows. currentJump stays at 2
    // throughout, so the count never reaches a value that would refuse a press.
    for (int press = 3; press <= 30; ++press) {
        f.frames(6);
        f.motor->Jump();
        EXPECT_FLOAT_EQ(f.motor->moveVector.y, 5) << press;
        EXPECT_EQ(f.motor->currentJump, 2);
    }
    EXPECT_GT(f.height(), 5.0f) << "free flight climbs";
}

TEST(Jumping, KeyWOnAGroundedFrameStillLeavesTwoJumps) {
    MotorFixture f;
    f.setLevel(3);
    ASSERT_TRUE(f.land());
    f.frames(1);
    // The key is handled inside the frame, while the robot still counts as grounded, so that same
    // frame clears the jump count again. The two direct presses that follow in the air therefore
    // count as 1 and 2, and the second gets the stronger 13.
    f.input->tap(kv::Key::W);
    f.frames(1);
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, 11);
    EXPECT_EQ(f.motor->currentJump, 0) << "the grounded step after the key reset the count";
    f.frames(1);
    ASSERT_FALSE(f.motor->controller->isGrounded());
    f.motor->Jump();
    EXPECT_EQ(f.motor->currentJump, 1);
    f.frames(1);
    f.motor->Jump();
    EXPECT_EQ(f.motor->currentJump, 2);
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, 13);
}

class JumpKeys : public ::testing::TestWithParam<kv::Key> {};

// Up, where a desktop player's hand goes first, jumps as W does.
TEST_P(JumpKeys, LiftTheRobotOffTheGround) {
    MotorFixture f;
    f.setLevel(3);
    ASSERT_TRUE(f.land());
    f.frames(1);
    f.input->tap(GetParam());
    f.frames(1);
    EXPECT_FLOAT_EQ(f.motor->moveVector.y, 11);
}

// The last argument names each case after its key, so a failure report shows which key did not
// jump.
INSTANTIATE_TEST_SUITE_P(Keys, JumpKeys, ::testing::Values(kv::Key::W, kv::Key::Up),
                         [](const auto& info) { return std::string(kv::keyName(info.param)); });

TEST(EndOfTrack, SlowsTimeFallsAndAsksForTheEndPanelOnce) {
    MotorFixture f(40.0f);  // the ground ends at z = 40
    f.setLevel(31);
    ASSERT_TRUE(f.land());
    auto& wall = f.engine->create("WallEnd");
    wall.setTag(tags::WALL_END);
    wall.transform().setLocalPosition({0, 2, 30});
    auto& box = wall.addComponent<kv::BoxCollider>();
    box.size = {8, 6, 1};
    box.isTrigger = true;
    f.engine->awakePending();
    kv::Log::clear();
    bool sawSlow = false;
    for (int i = 0; i < 3000 && !f.gm->endAllPanel; ++i) {
        f.frames(1);
        if (f.motor->endGamePlayer && f.height() > -0.6f) {
            EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.2f);
            sawSlow = true;
        }
    }
    EXPECT_TRUE(sawSlow);
    EXPECT_TRUE(f.gm->endAllPanel);
    EXPECT_FALSE(f.motor->endGamePlayer);
    EXPECT_LE(f.height(), -7.0f);
    f.frames(120);
    int ends = 0;
    for (const auto& line : kv::Log::lines()) ends += line == "EndScene";
    EXPECT_EQ(ends, 1);
}
