/*
 * Runs the ultimate attack frame by frame and checks its strikes, its slow-down and its cost. A
 * request sets the motor's ultimate flag, a stored Thunder charge lets timerUltimate advance, and
 * the flag drops when the attack is over. Coins and the combo count serve as a record of strikes,
 * and the global time scale shows which phase the attack is in. Since a pause uses that same time
 * scale, the tests also check that the two do not disturb each other.
 */
#include <gtest/gtest.h>

#include "MotorFixture.hpp"
#include "game/player/countKilled.hpp"
#include "platform/core/Time.hpp"

using namespace korvane;
using korvane::testing::MotorFixture;

namespace {
// The motor's track with the kill counter beside the run controller, the ultimate's gauge and
// ready indicator, and a few enemies standing far down the track.
struct UltimateFixture : MotorFixture {
    countKilled* combo = nullptr;
    kv::Image* gauge = nullptr;
    kv::GameObject* ready = nullptr;

    UltimateFixture() {
        // The counter sits on the same object as the run controller, where the strikes are
        // expected to find it.
        combo = &gm->gameObject().addComponent<countKilled>();
        gauge = &engine->create("Gauge").addComponent<kv::Image>();
        ready = &engine->create("Ready");
        motor->countDownUltimateUI = {gauge};
        motor->countDownUltimateUIAnim = {ready};
        frames(1);
    }
    // Enemies stand five units apart from z = 60, nearest first. The pointers are plain ones, so a
    // test that outlives an enemy has to wrap it in a reference, as the thunder test does.
    std::vector<kv::GameObject*> enemies(int n) {
        std::vector<kv::GameObject*> out;
        for (int i = 0; i < n; ++i) {
            kv::GameObject& e = engine->create("Enemy" + std::to_string(i));
            e.setTag("Enemy");
            e.transform().setLocalPosition({0, 0, 60.0f + 5.0f * float(i)});
            out.push_back(&e);
        }
        return out;
    }
};
}  // namespace

TEST(Ultimate, ThunderStrikesTheFirstEnemyUntilATenthAndThenOneEnemyPerFrame) {
    UltimateFixture f;
    set(keys::Thunder, 1);
    const auto foes = f.enemies(3);
    kv::Ref<kv::GameObject> first = foes[0];
    f.motor->zeusUltimate();
    int framesOnFirst = 0, frames = 0;
    std::vector<size_t> aliveAfter;
    // The frame limit ends the loop even if the attack never finishes. The checks after it would
    // then fail instead of the test hanging.
    while (f.motor->ultimate && frames < 200) {
        // Read before the frame runs, because the reference is already empty after the frame that
        // removes the enemy, and that frame has to count too.
        const bool firstStands = bool(first);
        f.frames(1);
        ++frames;
        if (firstStands) ++framesOnFirst;  // struck in this frame, and removed in the last of them
        aliveAfter.push_back(f.engine->findAllWithTag("Enemy").size());
        const float t = f.motor->timerUltimate, scale = kv::Time::timeScale();
        // The attack runs at half speed between 0.1 and 0.3 on its timer. The gap up to 0.31
        // leaves out the frame in which the scale switches back.
        if (t >= 0.1f && t <= 0.3f) {
            EXPECT_FLOAT_EQ(scale, 0.5f) << "t " << t;
        }
        if (t >= 0.31f && t < 2) {
            EXPECT_FLOAT_EQ(scale, 1.0f) << "t " << t;
        }
    }
    // About six frames at 60 per second strike the first one before it goes.
    EXPECT_GE(framesOnFirst, 5);
    EXPECT_LE(framesOnFirst, 7);
    // Guards the indexing below, which reads up to framesOnFirst + 1. With six frames on the first
    // enemy, entries 5, 6 and 7 must hold 2, 1 and 0.
    ASSERT_GE(aliveAfter.size(), size_t(framesOnFirst) + 2);
    EXPECT_EQ(aliveAfter[size_t(framesOnFirst) - 1], 2u);
    EXPECT_EQ(aliveAfter[size_t(framesOnFirst)], 1u) << "the next frame removes the second";
    EXPECT_EQ(aliveAfter[size_t(framesOnFirst) + 1], 0u) << "and the one after the third";
    // Every strike paid and counted for the combo: the first one several times.
    EXPECT_EQ(f.gm->countCoin, framesOnFirst + 2);
    EXPECT_EQ(f.combo->countKilling, f.gm->countCoin);
    EXPECT_EQ(get(keys::Thunder), 0) << "the charge is spent";
    EXPECT_FLOAT_EQ(f.motor->timerUltimate, 2);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    // One second of game time, about 1.2 s of real time with the slow-down.
    EXPECT_GT(frames, 62);
    EXPECT_LT(frames, 80);
}

TEST(Ultimate, ARequestWithoutAChargeWaitsForTheGaugeToFill) {
    UltimateFixture f;
    set(keys::PlayTutorial, 2);
    f.enemies(1);
    f.motor->coolDownUltimate = 0.9f;
    f.input->press(kv::Key::Q);
    f.frames(1);
    // The key is let go after one frame, so the request must be remembered by the motor and not
    // depend on the key being held.
    f.input->release(kv::Key::Q);
    f.frames(30);
    EXPECT_TRUE(f.motor->ultimate);
    EXPECT_FLOAT_EQ(f.motor->timerUltimate, 0) << "no charge: the request waits";
    EXPECT_FLOAT_EQ(f.gauge->fillAmount, 0.9f);
    EXPECT_FALSE(f.ready->activeSelf());
    EXPECT_EQ(f.gm->countCoin, 0);

    f.motor->coolDownUltimate += 0.1f;  // one thunder item
    f.frames(1);
    EXPECT_GT(f.motor->timerUltimate, 0) << "the frame that makes the charge starts the attack";
    EXPECT_FLOAT_EQ(f.motor->coolDownUltimate, 0);
    // The first strike falls in the same frame in which the gauge fills, becomes a charge and is
    // emptied.
    EXPECT_EQ(f.gm->countCoin, 1);
    EXPECT_TRUE(f.ready->activeSelf());
    f.frames(90);
    EXPECT_FALSE(f.motor->ultimate);
    EXPECT_EQ(get(keys::Thunder), 0);
}

TEST(Ultimate, TenThunderItemsMakeOneCharge) {
    UltimateFixture f;
    // Ten float additions of 0.1 come to slightly more than 1, about 1.0000001. The check for zero
    // below therefore needs the gauge to be emptied: taking 1 away would leave a remainder that
    // fails it.
    for (int i = 0; i < 10; ++i) f.motor->coolDownUltimate += 0.1f;
    f.frames(1);
    EXPECT_EQ(get(keys::Thunder), 1);
    EXPECT_FLOAT_EQ(f.motor->coolDownUltimate, 0);
}

TEST(Ultimate, WithNoEnemyTheAttackStillSlowsTimeAndSpendsItsCharge) {
    UltimateFixture f;
    set(keys::Thunder, 2);
    f.motor->zeusUltimate();
    bool slowed = false;
    for (int i = 0; i < 100 && f.motor->ultimate; ++i) {
        f.frames(1);
        slowed |= kv::Time::timeScale() == 0.5f;
    }
    EXPECT_TRUE(slowed);
    // Tells a finished attack from a loop that merely ran out of its 100 frames.
    EXPECT_FALSE(f.motor->ultimate);
    EXPECT_EQ(get(keys::Thunder), 1);
    EXPECT_EQ(f.gm->countCoin, 0);
}

TEST(Ultimate, APauseHoldsTheAttackWithoutPayingAndKeepsItsTimeScale) {
    UltimateFixture f;
    set(keys::Thunder, 1);
    f.enemies(2);
    f.motor->zeusUltimate();
    f.frames(8);  // into the slow part
    ASSERT_FLOAT_EQ(kv::Time::timeScale(), 0.5f);
    // Coins and enemies are recorded here instead of written as numbers, since rounding can shift
    // a strike by a frame. Only their staying the same during the pause matters.
    const int paid = f.gm->countCoin;
    const size_t left = f.engine->findAllWithTag("Enemy").size();
    kv::Time::setTimeScale(0);
    f.frames(30);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.0f) << "the attack does not lift a pause";
    EXPECT_EQ(f.gm->countCoin, paid);
    EXPECT_EQ(f.engine->findAllWithTag("Enemy").size(), left);
    kv::Time::setTimeScale(1);
    f.frames(90);
    EXPECT_FALSE(f.motor->ultimate);
    EXPECT_TRUE(f.engine->findAllWithTag("Enemy").empty());
}

TEST(Ultimate, OnceTheTutorialIsDoneOnlyTheThunderButtonShows) {
    UltimateFixture f;
    kv::GameObject* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = &f.engine->create("Ultimate" + std::to_string(i));
        f.motor->unltimateButtons[size_t(i)] = buttons[i];
    }
    // Hidden by hand, so that seeing it again later proves the motor switched it on.
    buttons[0]->setActive(false);
    f.frames(2);
    EXPECT_TRUE(buttons[1]->activeSelf()) << "before the tutorial nothing is switched";
    set(keys::PlayTutorial, 2);
    f.frames(1);
    EXPECT_TRUE(buttons[0]->activeSelf());
    EXPECT_FALSE(buttons[1]->activeSelf());
    EXPECT_FALSE(buttons[2]->activeSelf());
    // Without a full gauge the other two requests are jumps.
    f.land();
    // Unlike the thunder request, which waits for its charge, this one leaves the ultimate flag
    // down and sends the robot upwards at once.
    f.motor->fireBallUltimate();
    EXPECT_FALSE(f.motor->ultimate);
    EXPECT_GT(f.motor->moveVector.y, 0);
}
