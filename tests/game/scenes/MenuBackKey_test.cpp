#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "game/common/GameMixer.hpp"
#include "game/meta/SettingsMenu.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Slider.hpp"

namespace {
using korvane::testing::HeadlessGame;

// The menu driven as the command line drives it: each step is "--press" or "--drag" text.
std::vector<korvane::ScriptedAction> script(const std::vector<std::string>& steps) {
    std::vector<korvane::ScriptedAction> out;
    for (const std::string& s : steps) {
        korvane::ScriptedAction a;
        std::string error;
        const bool drag = s.find('=') != std::string::npos;
        EXPECT_TRUE(drag ? korvane::InputScript::parseDrag(s, a, error)
                         : korvane::InputScript::parse(s, false, a, error))
            << s << ": " << error;
        out.push_back(a);
    }
    return out;
}

bool shown(HeadlessGame& g, const char* name) { return g.engine().find(name) != nullptr; }

// Escape leaves only the layer on top, the way its own way-out button would, and leaves what
// lies under it open.
TEST(MenuBackKey, EscapeClosesOnlyTheTopmostLayer) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        const char* closes;
        const char* staysOpen;  // null: nothing under it to check
    } cases[] = {
        {"a chest's reward over the chests", {"openChests@10", "showRewardPanel@20"}, "ChestReward", "ChestsPanel"},
        {"the chests", {"openChests@10"}, "ChestsPanel", nullptr},
        {"the shop", {"openShop@10"}, "ShopPanel", nullptr},
        {"the ranking", {"showLeaderboard@10"}, "LeaderboardPanel", nullptr},
        {"the community panel over the settings", {"settingsMenuShow@10", "OpenPanelComunity@60"}, "CommunityPanel",
         "SettingsBox"},
        {"the reset question over the settings", {"settingsMenuShow@10", "askResetData@60"}, "ResetConfirmation",
         "SettingsBox"},
        {"the locked robot's question", {"selectCharacter:1@10", "SelectButton@20"}, "Confirmation", nullptr},
        {"the tutorial question", {"getTutorialButton@10"}, "TutorialConfirmation", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> steps = c.before;
        steps.push_back("Escape@100");
        HeadlessGame g(7, {{"COINS", "500"}}, script(steps), korvane::kMenuScene);
        g.steps(99);
        ASSERT_TRUE(shown(g, c.closes)) << "the layer never opened";
        const int battery = kv::Prefs::getInt("COINS");
        g.steps(10);
        EXPECT_FALSE(shown(g, c.closes));
        if (c.staysOpen) {
            EXPECT_TRUE(shown(g, c.staysOpen));
        }
        EXPECT_EQ(kv::Prefs::getInt("COINS"), battery) << "going back buys or deletes nothing";
    }
}

// Leaving the settings by Escape is CANCEL, not a half-save: a slider moved and not saved goes
// back to the stored volume, in the mixer too.
TEST(MenuBackKey, EscapeOnTheSettingsPutsAnUnsavedVolumeBack) {
    HeadlessGame g(7, {{"volumeMain", "-10"}},
                   script({"settingsMenuShow@10", "MusicVolume=-40@60", "Escape@100"}), korvane::kMenuScene);
    g.steps(99);
    auto* settings = g.engine().find("GameManager")->getComponent<korvane::SettingsMenu>();
    ASSERT_FLOAT_EQ(settings->musicSlider->value(), -40.0f) << "the drag never moved the slider";
    g.steps(30);
    EXPECT_FALSE(settings->settingsShow);
    EXPECT_FLOAT_EQ(settings->musicSlider->value(), -10.0f);
    float db = 0;
    ASSERT_TRUE(korvane::gameMixer().getFloat("volumeMain", db));
    EXPECT_FLOAT_EQ(db, -10.0f);
    EXPECT_FLOAT_EQ(kv::Prefs::getFloat("volumeMain"), -10.0f);
}

}  // namespace

namespace {
// After the last level the player is not held to running again: the menu, where the run's
// Battery is spent, is a button away, and Escape or the keyboard reach it too.
TEST(EndScene, TheMenuIsOneStepAwayByPointerOrKeys) {
    const std::vector<std::string> ways[] = {{"MenuGame@30"}, {"Escape@30"}, {"Left@30", "Return@32"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.back());
        HeadlessGame g(7, {}, script(way), korvane::kEndScene);
        g.steps(60);
        EXPECT_EQ(g.engine().activeScene().name, "GameMenu");
    }
}
}  // namespace
