/*
 * Tests what depends on time: delayed and repeated calls, routines, fixed steps, the limit on long
 * frames, and the repeatability of random numbers. Fixture owns an engine with one awake Timed
 * component, and run() advances it by frames of 0.02 s unless told otherwise. Most tests change
 * timeScale and check which clock a wait follows: invokes and fixed steps use game time,
 * realtime() does not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"

using namespace kv;

namespace {
struct Timed : Component {
    int fired = 0, repeats = 0, fixedSteps = 0;
    std::vector<std::string> trace;
    void fire() { ++fired; }
    void tick() { ++repeats; }
    void fixedUpdate() override { ++fixedSteps; }

    // Leaves a mark after each kind of wait, so the length of the trace tells which one the
    // routine is in.
    Routine waits() {
        trace.push_back("begin");
        co_await nextFrame();
        trace.push_back("next");
        co_await seconds(0.5);
        trace.push_back("game");
        co_await realtime(0.5);
        trace.push_back("real");
        co_await endOfFrame();
        trace.push_back("end");
    }
};

struct Fixture {
    // Declared before the reference, which is bound to a component created from it.
    Engine engine;
    Timed& timed;
    Fixture() : timed(engine.create("T").addComponent<Timed>()) { engine.awakePending(); }
    void run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
};
}  // namespace

TEST(Timing, InvokeRunsOnceOnGameTimeAndCancelStopsRepeating) {
    Fixture f;
    f.timed.invoke(&Timed::fire, 0.1f);
    f.timed.invokeRepeating(&Timed::tick, 0.0f, 0.1f);
    EXPECT_TRUE(f.timed.isInvoking(&Timed::tick));
    f.run(4);  // 0.08 s
    EXPECT_EQ(f.timed.fired, 0);
    f.run(2);  // 0.12 s
    EXPECT_EQ(f.timed.fired, 1);
    f.run(50);  // 1.12 s
    EXPECT_EQ(f.timed.fired, 1);
    // Calls at 0, 0.1 and so on up to 1.1 s make 12; one fewer is accepted, since sums of float
    // steps may fall just short of the last.
    EXPECT_GE(f.timed.repeats, 11);
    EXPECT_LE(f.timed.repeats, 12);
    f.timed.cancelInvoke(&Timed::tick);
    const int before = f.timed.repeats;
    f.run(20);
    EXPECT_EQ(f.timed.repeats, before);
    EXPECT_FALSE(f.timed.isInvoking(&Timed::tick));
}

TEST(Timing, InvokesWaitWhilePaused) {
    Fixture f;
    f.timed.invoke(&Timed::fire, 0.1f);
    f.engine.time().timeScale = 0;
    // 2 s of real time add nothing to the invoke's delay; it still needs its full 0.1 s
    // afterwards.
    f.run(100);
    EXPECT_EQ(f.timed.fired, 0);
    f.engine.time().timeScale = 1;
    f.run(6);
    EXPECT_EQ(f.timed.fired, 1);
}

TEST(Timing, RoutineWaitsInOrderForFrameGameRealAndEndOfFrame) {
    Fixture f;
    f.timed.startRoutine(f.timed.waits());
    // startRoutine() runs up to the first wait within the call, before any frame.
    EXPECT_EQ(f.timed.trace, (std::vector<std::string>{"begin"}));
    f.run(1);
    EXPECT_EQ(f.timed.trace.size(), 2u);
    f.engine.time().timeScale = 0.5f;  // 0.5 game seconds take 1 real second
    // 45 frames at half speed are 0.45 s of game time, short of the 0.5 s wait; the 10 below bring
    // it to 0.55 s.
    f.run(45);
    EXPECT_EQ(f.timed.trace.size(), 2u);
    f.run(10);
    ASSERT_EQ(f.timed.trace.size(), 3u);
    f.engine.time().timeScale = 0;  // real time goes on while paused
    // 26 frames are 0.52 s of real time, enough for the wait even if none of it had passed before.
    f.run(26);
    EXPECT_EQ(f.timed.trace, (std::vector<std::string>{"begin", "next", "game", "real", "end"}));
}

TEST(Timing, RoutineEndsWithItsObject) {
    Fixture f;
    f.timed.startRoutine(f.timed.waits());
    f.engine.destroy(f.timed.gameObject());
    f.run(200);  // must not resume into a freed component (ASan would tell)
    EXPECT_EQ(f.engine.objectCount(), 0u);
}

TEST(Timing, FixedStepsFollowScaledTime) {
    Fixture f;
    f.run(1);
    // Drops the steps of the first frame, so the counts cover the 50 frames that follow.
    f.timed.fixedSteps = 0;
    f.run(50, 0.02f);
    EXPECT_EQ(f.timed.fixedSteps, 50);
    f.engine.time().timeScale = 0.2f;
    f.timed.fixedSteps = 0;
    f.run(50, 0.02f);
    // 50 frames of 0.02 s at scale 0.2 are 0.2 s of game time, which is 10 steps of 0.02 s.
    EXPECT_EQ(f.timed.fixedSteps, 10);
    EXPECT_NEAR(f.engine.time().deltaTime, 0.004f, 1e-6);
    EXPECT_NEAR(f.engine.time().unscaledDeltaTime, 0.02f, 1e-6);
}

TEST(Timing, LongFrameIsClamped) {
    Fixture f;
    f.run(1, 5.0f);
    EXPECT_FLOAT_EQ(f.engine.time().unscaledDeltaTime, Time::maximumDeltaTime);
}

TEST(RandomRanges, IntExcludesUpperAndFloatIncludesBoth) {
    // A fixed seed makes the draws the same on each run, so the test cannot fail by chance.
    Random::seed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = Random::range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    // Both 0 and 2 must turn up, so a range that is too narrow fails as well.
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(Random::range(4, 4), 4);
    EXPECT_EQ(Random::range(5.0f, 5.0f), 5.0f);
}

TEST(RandomRanges, SameSeedSameSequence) {
    Random::seed(42);
    std::vector<uint32_t> a, b;
    for (int i = 0; i < 8; ++i) a.push_back(Random::next());
    Random::seed(42);
    for (int i = 0; i < 8; ++i) b.push_back(Random::next());
    EXPECT_EQ(a, b);
}
