// The tutorial scene: its introduction, its lessons by distance and its end.
#include <gtest/gtest.h>

#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManagerTutorial.hpp"
#include "game/run/TutorialForPlayer.hpp"
#include "platform/physics/Collider.hpp"
#include "tests/game/MenuFixture.hpp"

namespace korvane::testing {
namespace {

// The accessors search the engine again on each call, so they hold no stale pointer after a scene
// change. They dereference the result unchecked: call open() first.
struct Tutorial : MenuFixture {
    GameManagerTutorial& controller() { return *engine->findComponent<GameManagerTutorial>(); }
    // Searches inactive objects too, so the zone is found even while it is switched off.
    TutorialButtonUltimate& zone() { return *engine->findComponentIncludingInactive<TutorialButtonUltimate>(); }
    PlayerMotor& robot() { return *engine->findComponent<PlayerMotor>(); }
    // One flag for each button, in the order of buttonUltimate. activeSelf reads the button's own
    // switch, whatever its parents' state.
    std::vector<bool> ultimatesShown() {
        std::vector<bool> out;
        for (const auto& b : zone().buttonUltimate) out.push_back(b->activeSelf());
        return out;
    }
};

TEST(TutorialRun, AFirstTutorialWaitsBehindItsIntroduction) {
    Tutorial t;
    t.open(kTutorialScene);
    EXPECT_TRUE(t.controller().startUI->activeSelf());
    EXPECT_EQ(kv::Time::timeScale(), 0.0f);
    EXPECT_EQ(t.ultimatesShown(), (std::vector<bool>{false, false, false}));
    t.controller().yesTutorial();
    EXPECT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_FALSE(t.controller().startUI->activeSelf());
}

TEST(TutorialRun, AReplayStartsAtOnceWithItsUltimateButtonsAndStaysDone) {
    Tutorial t;
    set(keys::PlayTutorial, 2);
    t.open(kTutorialScene);
    EXPECT_FALSE(t.controller().startUI->activeSelf());
    EXPECT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_EQ(t.ultimatesShown(), (std::vector<bool>{true, true, true}));
    t.controller().DoneTutorial();
    t.robot().died = true;
    // Gives the game-over panel time to open after the death. The key held 2 before the run and
    // must still hold 2.
    t.frames(70);
    EXPECT_EQ(get(keys::PlayTutorial), 2);
    EXPECT_TRUE(t.controller().gameOverUI->activeSelf());
}

TEST(TutorialRun, TheUltimateZoneShowsOnlyTheChosenRobotsButtonAndSlowsTheGame) {
    // The first and the last of the three buttons, each with a fixture of its own so that no state
    // carries over.
    for (int chosen : {0, 2}) {
        Tutorial t;
        set(keys::CHOOSED_CHARACTER, chosen);
        t.open(kTutorialScene);
        t.controller().yesTutorial();
        kv::Collider* robot = t.robot().gameObject().getComponent<kv::Collider>();
        ASSERT_NE(robot, nullptr);
        // The trigger is called by hand with the robot's collider, so the test does not depend on
        // the robot walking there.
        t.zone().onTriggerEnter(*robot);
        std::vector<bool> want{false, false, false};
        want[size_t(chosen)] = true;
        EXPECT_EQ(t.ultimatesShown(), want);
        EXPECT_EQ(kv::Time::timeScale(), 0.5f);
        t.zone().onTriggerExit(*robot);
        EXPECT_EQ(kv::Time::timeScale(), 1.0f);
    }
}

TEST(TutorialRun, TheFireLessonSlowsTheGameUntilTheButtonIsPressedAndThenEnds) {
    Tutorial t;
    t.open(kTutorialScene);
    t.controller().yesTutorial();
    TutorialForPlayer& script = *t.engine->findComponent<TutorialForPlayer>();
    // Moves the robot along z only and updates the lesson script directly. No engine frame runs
    // between two positions, so the checks see the script's reaction alone.
    auto at = [&](float z) {
        kv::Transform& robot = t.robot().transform();
        robot.setLocalPosition({robot.localPosition().x, robot.localPosition().y, z});
        script.update();
    };
    // One metre short of the lesson, which starts at exactly 105.
    at(104);
    EXPECT_FALSE(script.button->activeSelf());
    at(105);
    EXPECT_TRUE(script.button->activeSelf());
    EXPECT_TRUE(script.enemy->activeSelf());
    EXPECT_EQ(kv::Time::timeScale(), 0.1f);
    script.OnclickFireButton();
    EXPECT_EQ(kv::Time::timeScale(), 1.0f);
    at(110);  // the lesson starts once only
    EXPECT_EQ(kv::Time::timeScale(), 1.0f);
    // The lesson is over by here: its button and fire control are off, and enemy1 stays hidden
    // until 237.
    at(125);
    EXPECT_FALSE(script.button->activeSelf());
    EXPECT_FALSE(script.fireControl->enabled);
    EXPECT_FALSE(script.enemy1->activeSelf());
    at(237);
    EXPECT_TRUE(script.enemy1->activeSelf());
}

TEST(TutorialRun, TheSparksBeforeTheZoneEarnTheChargeTheUltimateSpends) {
    Tutorial t;
    t.open(kTutorialScene);
    t.controller().yesTutorial();
    kv::Transform& robot = t.robot().transform();
    robot.setLocalPosition({robot.localPosition().x, robot.localPosition().y, 176});  // past the gap, on the open stretch
    t.frames(1);
    // Pressing fire puts the time scale back to 1. Left at the lesson's 0.1, the frames below
    // would cover about a tenth of the distance.
    t.engine->findComponent<TutorialForPlayer>()->OnclickFireButton();  // the fire lesson it passed
    // 40 / 7 is about 5.7 s, divided by the frame length and cut to whole frames. From 176 that
    // leads to about z 216 at full speed.
    t.frames(int(40.0f / 7.0f / MenuFixture::kDt));  // 40 m at the tutorial's 7 m/s
    EXPECT_EQ(get(keys::Thunder), 1);
    EXPECT_EQ(kv::Time::timeScale(), 0.5f) << "inside the ultimate zone";
    t.robot().zeusUltimate();
    t.frames(150);
    EXPECT_EQ(get(keys::Thunder), 0);
}

}  // namespace
}  // namespace korvane::testing
