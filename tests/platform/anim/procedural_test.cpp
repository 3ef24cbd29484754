/*
 * Steps an engine by hand and checks the pose, alpha or amount that small code-driven animations
 * leave on a model part. A test adds an animation component to a part, usually sets parameters on
 * the animator above it, runs a number of frames and reads the result from the part's transform or
 * from the component. The fixture's part has a rest pose that is not the identity, so expected
 * values combine that pose with the animation's own offset or factor. Where a test changes a
 * component's fields, it does so before the first frame that component sees.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/BobAnimation.hpp"
#include "platform/anim/FadeAnimation.hpp"
#include "platform/anim/FrameAnimation.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/anim/ShowHideAnimation.hpp"
#include "platform/anim/SpinAnimation.hpp"
#include "platform/anim/SwingAnimation.hpp"
#include "platform/core/Engine.hpp"

namespace kv::test {
namespace {

// A robot with an animator and one model part under it, stepped at 60 frames per second.
class Procedural : public ::testing::Test {
protected:
    static constexpr float dt = 1.0f / 60.0f;

    // Height 1 and scale 2 are chosen apart from 0 and 1: an animation that overwrites the rest
    // pose instead of building on it gives a wrong number.
    Procedural() : robot(engine.create("robot")), part(engine.create("part", &robot)), anim(robot.addComponent<Animator>()) {
        part.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        part.transform().setLocalScale(glm::vec3(2.0f));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Rounds to the nearest whole frame, because a plain cast would drop a frame whenever the
    // division lands just under an integer. 0.25 s gives 15 frames.
    void seconds(float s) { frames(int(std::lround(s / dt))); }

    // Degrees the part is turned from `rest` about `axis`.
    float turned(const glm::vec3& axis, const glm::quat& rest = glm::quat(1, 0, 0, 0)) const {
        // The rotation left after undoing `rest`. Its vector part is the axis times the sine of
        // half the angle and w is the cosine, so atan2 gives half the angle with its sign,
        // provided `axis` has length 1.
        const glm::quat d = glm::inverse(rest) * part.transform().localRotation();
        const float angle = glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(d.x, d.y, d.z), axis), d.w));
        // Doubling atan2 can pass half a turn, so 270 degrees is reported as -90.
        return angle > 180.0f ? angle - 360.0f : angle;
    }

    // Must stay the first member: members are initialised in declaration order, and the references
    // below are bound to objects this engine creates.
    Engine engine;
    GameObject& robot;
    GameObject& part;
    Animator& anim;
};

TEST_F(Procedural, BobRunsAndLeansThenJumpsThenRests) {
    auto& bob = part.addComponent<BobAnimation>();
    anim.setBool("run", true);
    float low = 10, high = -10;
    // Lets the lean settle before sampling starts; the next 60 frames then record the extremes of
    // the height. The starting values 10 and -10 lie outside the expected range, so the first
    // sample replaces both.
    seconds(0.5f);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        low = std::min(low, part.transform().localPosition().y);
        high = std::max(high, part.transform().localPosition().y);
    }
    EXPECT_NEAR(low, 1.0f, 0.01f);  // feet back at rest height between steps, never below
    EXPECT_NEAR(high, 1.0f + bob.bobHeight, 0.01f);
    EXPECT_NEAR(turned({1, 0, 0}), bob.runLeanDegrees, 0.1f);

    anim.setBool("jump", true);  // "run" is still set: airborne wins
    seconds(0.6f);
    EXPECT_NEAR(turned({1, 0, 0}), bob.airLeanDegrees, 0.1f);
    // The bob has to fade out in the air as well, leaving the part at its rest height.
    EXPECT_NEAR(part.transform().localPosition().y, 1.0f, 0.01f);

    anim.setBool("jump", false);
    anim.setBool("run", false);
    seconds(0.6f);
    EXPECT_NEAR(turned({1, 0, 0}), 0.0f, 0.1f);
    EXPECT_EQ(part.transform().localScale(), glm::vec3(2.0f));  // untouched
}

// A part that found no animator finds one that comes later: added above it, or reached by moving
// the part under an animated robot (no animator is made then).
TEST_F(Procedural, AnimatorAddedAfterThePartStartedIsPickedUp) {
    auto& robot2 = engine.create("robot2");
    auto& arm = engine.create("arm", &robot2);
    auto& swing = arm.addComponent<SwingAnimation>();
    // These frames let the swing start and find no animator, which is the state the test needs
    // before one is added.
    frames(10);
    auto& late = robot2.addComponent<Animator>();
    late.setBool("Play", true);
    frames(10);
    EXPECT_NE(swing.angle(), 0.0f);

    auto& loose = engine.create("loose");
    auto& wing = engine.create("wing", &loose);
    auto& flap = wing.addComponent<SwingAnimation>();
    frames(10);
    anim.setBool("Play", true);
    // "Play" is already set on the robot, so the only thing that changes for the wing here is its
    // chain of parents. The animator it has to find is two levels up.
    loose.setParent(&robot);
    frames(10);
    EXPECT_NE(flap.angle(), 0.0f) << "moved under the robot";
}

TEST_F(Procedural, GameTimeAnimationsFreezeWhenPausedRealTimeOnesDoNot) {
    auto& game = part.addComponent<SpinAnimation>();
    auto& other = engine.create("other", &robot);
    auto& real = other.addComponent<SpinAnimation>();
    real.unscaledTime = true;
    // One frame at normal speed moves both parts, so the frozen angle compared below is not simply
    // the starting angle.
    frames(1);
    Time::setTimeScale(0.0f);
    const float before = game.angle();
    seconds(0.5f);
    EXPECT_EQ(game.angle(), before);
    // The real-time part has turned for the first frame plus 30 paused ones: 90 * (0.5 + 1/60) =
    // 46.5 degrees at the default rate.
    EXPECT_NEAR(real.angle(), 90.0f * (0.5f + dt), 1e-3f);
    Time::setTimeScale(1.0f);
}

TEST_F(Procedural, SpinTurnsAtItsRateWhileItsParameterIsSet) {
    auto& spin = part.addComponent<SpinAnimation>();
    spin.axis = {0, 0, 2};  // any length
    spin.degreesPerSecond = 120.0f;
    spin.whileParameter = "Play";
    seconds(0.5f);
    EXPECT_EQ(spin.angle(), 0.0f);
    anim.setBool("Play", true);
    seconds(0.5f);
    EXPECT_NEAR(spin.angle(), 60.0f, 1e-2f);
    // Measured about a unit axis, while the component was given one of length 2. The angle on the
    // transform matches only if that length does not leak into the rotation.
    EXPECT_NEAR(turned({0, 0, 1}), 60.0f, 1e-2f);
    seconds(3.0f);  // 420 degrees: wraps
    EXPECT_NEAR(spin.angle(), 60.0f, 1e-2f);
    anim.setBool("Play", false);
    seconds(0.5f);
    EXPECT_NEAR(spin.angle(), 60.0f, 1e-2f);  // holds where it stopped
}

TEST_F(Procedural, SwingFlapsOnlyWhilePlayAndSettlesBack) {
    auto& swing = part.addComponent<SwingAnimation>();
    seconds(0.5f);
    EXPECT_EQ(swing.angle(), 0.0f);
    anim.setBool("Play", true);
    seconds(0.5f);
    // Takes the largest deflection to either side. The looser tolerance of one degree allows for a
    // peak that falls between two frames.
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        widest = std::max(widest, std::fabs(turned({0, 0, 1})));
    }
    EXPECT_NEAR(widest, swing.amplitudeDegrees, 1.0f);
    anim.setBool("Play", false);
    anim.setBool("Stop", true);
    seconds(1.0f);
    EXPECT_NEAR(turned({0, 0, 1}), 0.0f, 0.1f);
}

TEST_F(Procedural, PulseBreathesAroundRestScaleAndRestoresItWhenSwitchedOff) {
    auto& pulse = part.addComponent<PulseAnimation>();
    // One second of frames has to contain both the smallest and the largest scale; the expected
    // values are factors of the rest scale 2, not offsets from it.
    float low = 10, high = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        low = std::min(low, part.transform().localScale().x);
        high = std::max(high, part.transform().localScale().x);
    }
    EXPECT_NEAR(low, 2.0f * (1 - pulse.amplitude), 0.01f);
    EXPECT_NEAR(high, 2.0f * (1 + pulse.amplitude), 0.01f);
    part.setActive(false);  // the low-health warning is switched off as a whole
    // No frame runs between switching off and this check, so the rest scale must be restored by
    // the deactivation itself.
    EXPECT_EQ(part.transform().localScale(), glm::vec3(2.0f));
}

TEST_F(Procedural, FadeCoversAndRevealsOnRealTime) {
    auto& fade = part.addComponent<FadeAnimation>();
    std::vector<float> seen;
    // Collects each reported alpha in order, so the test can tell the first report, the last one
    // and whether any came at all.
    fade.onAlpha = [&](float a) { seen.push_back(a); };
    fade.duration = 0.5f;
    Time::setTimeScale(0.0f);  // fades run over a paused game
    anim.setBool("FadeIn", false);
    anim.setBool("FadeOut", true);  // a scene that starts reveals itself
    frames(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 1.0f);  // opens covered
    seconds(0.25f);
    // 16 frames have run, the first one included: 1 - 16/30 = 0.4667. So the first frame reports
    // full cover and already takes one step down.
    EXPECT_NEAR(fade.alpha(), 0.5f - dt / 0.5f, 1e-3f);
    // 18 more frames make 34, past the 30 the fade lasts, so alpha has to stop at exactly 0 and
    // not run below it.
    seconds(0.3f);
    EXPECT_EQ(fade.alpha(), 0.0f);
    EXPECT_EQ(seen.back(), 0.0f);

    const size_t calls = seen.size();
    seconds(0.5f);
    EXPECT_EQ(seen.size(), calls);  // nothing changes, nothing reported

    anim.setBool("FadeIn", true);  // leaving the scene: cover (wins while FadeOut is still set)
    seconds(0.5f);
    EXPECT_EQ(fade.alpha(), 1.0f);
    anim.setBool("FadeIn", false);
    anim.setBool("FadeOut", false);
    seconds(0.2f);
    EXPECT_EQ(fade.alpha(), 1.0f);  // neither: holds
    Time::setTimeScale(1.0f);
}

// One row of the show/hide table: the parameters set to true, the state the panel begins in and
// the state it must reach. `name` becomes part of the test's name, so it may hold only letters,
// digits and underscores, and must be unique.
struct PanelCase {
    const char* name;
    std::vector<const char*> setTrue;
    bool startShown;
    bool endsShown;
};

class ShowHide : public Procedural, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ShowHide, EndsWhereItsParametersSay) {
    const auto& c = GetParam();
    auto& panel = part.addComponent<ShowHideAnimation>();
    panel.startShown = c.startShown;
    for (const char* p : c.setTrue) anim.setBool(p, true);
    // Long enough for the ramp to finish, which is why the amount is compared exactly with 0 or 1
    // afterwards.
    seconds(0.5f);
    EXPECT_EQ(panel.showing(), c.endsShown);
    EXPECT_EQ(panel.amount(), c.endsShown ? 1.0f : 0.0f);
    // Hidden does not mean scale zero: the rest scale 2 is multiplied by `hiddenScale`.
    EXPECT_NEAR(part.transform().localScale().x, c.endsShown ? 2.0f : 2.0f * panel.hiddenScale, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowHide,
                         ::testing::Values(PanelCase{"Show", {"Show"}, false, true},
                                           PanelCase{"Play", {"Play"}, false, true},
                                           PanelCase{"Hide", {"Hide"}, true, false},
                                           PanelCase{"Stop", {"Stop"}, true, false},
                                           PanelCase{"HideWins", {"Show", "Hide"}, true, false},
                                           PanelCase{"NothingHoldsShown", {}, true, true},
                                           PanelCase{"NothingHoldsHidden", {}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Procedural, ShowHideRampsOverItsDurationAndReverses) {
    auto& panel = part.addComponent<ShowHideAnimation>();
    panel.duration = 0.25f;
    // Lies outside 0 to 1, so the comparison with the amount fails if the callback never runs.
    float alpha = -1;
    panel.onAlpha = [&](float a) { alpha = a; };
    anim.setBool("Show", true);
    frames(6);  // 0.1 s
    // 0.1 s of a 0.25 s ramp is 0.4, counted from a panel that starts hidden by default.
    EXPECT_NEAR(panel.amount(), 0.4f, 1e-3f);
    EXPECT_EQ(alpha, panel.amount());
    const float s = part.transform().localScale().x;
    EXPECT_GT(s, 2.0f * panel.hiddenScale);
    EXPECT_LT(s, 2.0f);
    anim.setBool("Show", false);
    anim.setBool("Hide", true);
    frames(3);
    // Three frames take 0.05 / 0.25 = 0.2 off the 0.4 already reached. Reversing continues from
    // the current amount and does not restart from fully shown.
    EXPECT_NEAR(panel.amount(), 0.2f, 1e-3f);
}

TEST_F(Procedural, FrameAnimationPosesFromTheFloatThroughItsKeys) {
    auto& notice = part.addComponent<FrameAnimation>();
    // Each key holds a time, an offset added to the rest position, a factor on the rest scale and
    // an alpha.
    notice.keys = {{0.0f, {-4, 0, 0}, 0.5f, 0.0f}, {0.2f, {0, 0, 0}, 1.0f, 1.0f}, {1.0f, {0, 2, 0}, 1.0f, 0.0f}};
    // Values between keys are blended linearly and values outside hold the end key. At 0.1,
    // halfway between the first two keys, the offset is -2, the factor 0.75 gives scale 1.5 and
    // alpha is 0.5. At 3.0 the last key gives height 1 + 2 = 3.
    const struct {
        float frame;
        glm::vec3 position;
        float scale, alpha;
    } cases[] = {{-1.0f, {-4, 1, 0}, 1.0f, 0.0f}, {0.1f, {-2, 1, 0}, 1.5f, 0.5f}, {0.2f, {0, 1, 0}, 2.0f, 1.0f},
                 {0.6f, {0, 2, 0}, 2.0f, 0.5f},   {3.0f, {0, 3, 0}, 2.0f, 0.0f}};
    for (auto c : cases) {
        anim.setFloat("frame", c.frame);
        frames(1);
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(glm::distance(part.transform().localPosition(), c.position), 0.0f, 1e-5f);
        EXPECT_NEAR(part.transform().localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(notice.alpha(), c.alpha, 1e-5f);
    }
}

}  // namespace
}  // namespace kv::test
