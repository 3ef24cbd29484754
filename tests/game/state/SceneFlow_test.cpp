// The way from the start-up screen through the menu and its loading screen into a run.
#include <gtest/gtest.h>

#include "game/run/GameManagerTutorial.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/state/SignInStandIn.hpp"
#include "tests/game/MenuFixture.hpp"

namespace korvane::testing {
namespace {

TEST(SceneFlow, StartUpGoesOnToTheMenuWithoutAnAccount) {
    MenuFixture f;
    f.open(kStartUpScene);
    EXPECT_EQ(f.engine->activeScene().index, 0);
    ASSERT_TRUE(f.runUntilScene("GameMenu", 120));  // well inside two seconds
    EXPECT_EQ(get(keys::EMAIL), "email save");
}

TEST(SceneFlow, TheSignInStandInSignsInWithTheAddressOfItsSetting) {
    signInStandIn::signedInEmail() = "ann@example.org";
    MenuFixture f;
    f.open(kStartUpScene);
    ASSERT_TRUE(f.runUntilScene("GameMenu", 120));
    EXPECT_EQ(get(keys::EMAIL), "ann@example.org");
    signInStandIn::signedInEmail().clear();
}

TEST(SceneFlow, SelectOnAFreshStoreLoadsTheTutorialAndThenTheRun) {
    MenuFixture f;
    f.open();
    ASSERT_TRUE(f.press("SelectButton"));
    LoadingBarScript& l = f.loading();
    EXPECT_TRUE(l.loadScene);
    EXPECT_TRUE(l.tutorial);
    EXPECT_TRUE(l.loadingBackground->activeSelf());
    EXPECT_EQ(l.loadingText->text, "0 %");
    // Nothing on the menu answers while the loading screen is up, and a second load never starts.
    EXPECT_FALSE(f.press("OpenTutorial"));
    EXPECT_FALSE(f.press("SelectButton"));
    std::vector<std::string> percents;
    for (int i = 0; i < 200 && f.engine->activeScene().name == "GameMenu"; ++i) {
        f.frames(1);
        if (f.engine->activeScene().name == "GameMenu") percents.push_back(f.loading().loadingText->text);
    }
    ASSERT_EQ(f.engine->activeScene().name, "Tutorial");
    // The bar follows the load's stages (the full bar is drawn in the frame the scene takes over).
    EXPECT_EQ(percents.front(), "0 %");
    EXPECT_NE(std::find(percents.begin(), percents.end(), "50%"), percents.end());

    // Dying in the tutorial completes it; the menu then starts real runs.
    auto* motor = f.engine->findComponent<PlayerMotor>();
    ASSERT_NE(motor, nullptr);
    f.engine->findComponent<GameManagerTutorial>()->yesTutorial();
    motor->died = true;
    f.frames(90);
    EXPECT_EQ(get(keys::PlayTutorial), 2);
    ASSERT_TRUE(f.press("MenuGame"));
    ASSERT_TRUE(f.runUntilScene("GameMenu", 5));
    f.frames(1);
    ASSERT_TRUE(f.press("SelectButton"));
    EXPECT_FALSE(f.loading().tutorial);
    ASSERT_TRUE(f.runUntilScene("GamePlay", 200));
}

TEST(SceneFlow, TheMenuThawsAClockAndSoundLeftPausedByARun) {
    MenuFixture f;
    set(keys::PlayTutorial, 2);
    f.open(kRunScene);
    kv::Time::setTimeScale(0);
    f.engine->loadScene("GameMenu");
    ASSERT_TRUE(f.runUntilScene("GameMenu", 3));
    f.frames(1);
    EXPECT_EQ(kv::Time::timeScale(), 1.0f);
    ASSERT_TRUE(f.press("SelectButton"));
    EXPECT_TRUE(f.runUntilScene("GamePlay", 200));
}

TEST(SceneFlow, TheMenuStartLogicRunsOnlyInTheMenu) {
    MenuFixture f;
    set(keys::PlayerName, "Ada");
    f.open();
    SceneManagement& s = f.menu<SceneManagement>();
    EXPECT_EQ(s.playerNameText->text, "Ada");
    EXPECT_FALSE(s.nameEntryPanel->activeSelf());
    // The end scene carries the same component: its start leaves the name alone.
    f.engine->loadScene("EndGame");
    ASSERT_TRUE(f.runUntilScene("EndGame", 3));
    EXPECT_EQ(f.engine->findComponent<SceneManagement>()->playerNameText.get(), nullptr);
}

}  // namespace
}  // namespace korvane::testing

namespace korvane::testing {
namespace {

TEST(SceneFlow, TheGameOverPanelLeadsBackToTheMenu) {
    MenuFixture f;
    set(keys::PlayTutorial, 2);
    f.open(kRunScene);
    f.engine->findComponent<PlayerMotor>()->died = true;
    for (int i = 0; i < 600 && !f.press("MenuGame"); ++i) f.frames(1);
    EXPECT_TRUE(f.runUntilScene("GameMenu", 3));
}

}  // namespace
}  // namespace korvane::testing
