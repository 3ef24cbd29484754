#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "tests/game/scenes/SmallScreen.hpp"

namespace {
using namespace korvane::testing;

// A page or a dialog opened on the home screen lies over its buttons, its robot cards and the
// turning robot: none of their words may read through its box.
TEST(MenuPanels, NothingOfTheHomeScreenReadsThroughAnOpenPanel) {
    const struct {
        const char* press;
        const char* box;
    } panels[] = {
        {"settingsMenuShow@5", "SettingsBox"}, {"openShop@5", "ShopBox"}, {"openChests@5", "ChestsBox"},
        {"showLeaderboard@5", "LeaderboardBox"},
    };
    for (const auto& c : panels) {
        SCOPED_TRACE(c.press);
        korvane::ScriptedAction press;
        std::string error;
        ASSERT_TRUE(korvane::InputScript::parse(c.press, false, press, error)) << error;
        HeadlessGame g(3, {{"PlayTutorial", "2"}}, {press}, korvane::kMenuScene);
        g.steps(80);  // opened, its animation over
        kv::GameObject* box = nullptr;
        for (kv::GameObject* o : g.engine().objects())
            if (o->name == c.box && o->activeInHierarchy()) box = o;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(labelsShowingThrough(g.engine(), *box, onScreen(*box)), "");
    }
}

}  // namespace
