/*
 * Opens the menu scene headless once per screen, replays the scripted presses that lead there,
 * then measures each visible label with the shared font atlas and compares the result with the
 * label's laid-out frame. Each screen gets a fresh game, so nothing opened for one case carries
 * into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "platform/ui/FontAtlas.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiLayout.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"

namespace {
using korvane::testing::HeadlessGame;

// Every label shown on each menu screen keeps its text inside its own box: a line that wraps
// past the box's height runs into the label under it, as the shop's blurbs did.
TEST(MenuText, EveryShownLabelFitsItsBox) {
    kv::FontAtlas& font = kv::FontAtlas::shared();
    // The atlas is shared across the process, so an earlier test may already have loaded it.
    if (!font.ready()) font.load(kv::FontAtlas::kRegularPath, kv::FontAtlas::kBoldPath);
    ASSERT_TRUE(font.ready());
    const std::vector<std::string> screens[] = {
        {}, {"openShop@5"}, {"openChests@5"}, {"openChests@5", "openCrownChest@10"}, {"settingsMenuShow@5"},
        {"levelPageShow@5"}, {"showLeaderboard@5"}, {"selectCharacter:1@5"}, {"selectCharacter:2@5"},
        {"selectCharacter:1@5", "buyConfirmation@10"}, {"selectCharacter:1@5", "buyConfirmation@10", "BuyIt@20"},
        {"openChests@5", "showRewardPanel@10"}, {"settingsMenuShow@5", "askResetData@60"}, {"getTutorialButton@5"},
    };
    for (const auto& steps : screens) {
        std::string name = steps.empty() ? "home" : steps.back();
        SCOPED_TRACE(name);
        std::vector<korvane::ScriptedAction> script;
        for (const std::string& s : steps) {
            korvane::ScriptedAction a;
            std::string error;
            ASSERT_TRUE(korvane::InputScript::parse(s, false, a, error)) << error;
            script.push_back(a);
        }
        HeadlessGame g(3, {{"COINS", "123456"}, {"PlayTutorial", "2"}, {"LAST_LEVEL", "31"}}, script,
                       korvane::kMenuScene);
        // The latest press in the table is at frame 60, so 80 steps leave about 20 frames for its
        // panel to appear.
        g.steps(80);
        int checked = 0;
        for (kv::GameObject* o : g.engine().objects()) {
            auto* t = o->getComponent<kv::Text>();
            kv::UiFrame f;
            if (!t || t->text.empty() || !o->activeInHierarchy() || !kv::UiLayout::frameOf(*o, f)) continue;
            const glm::vec2 box = f.local.max - f.local.min;
            // A label that does not wrap is measured with width 0, and its width is checked
            // separately below.
            const glm::vec2 need = kv::TextLayout::measure(font, t->text, t->fontSize, t->bold, t->wrap ? box.x : 0);
            ++checked;
            // Spacing scales the whole measured height, with 4 units of slack: a box 40 high
            // accepts up to 44.
            EXPECT_LE(need.y * t->lineSpacing, box.y + 4) << o->name << " \"" << t->text << "\" in " << box.x << "x" << box.y;
            if (!t->wrap) {
                EXPECT_LE(need.x, box.x + 4) << o->name << " \"" << t->text << "\"";
            }
        }
        // Without a minimum count, a screen whose labels were all skipped would pass unmeasured.
        EXPECT_GT(checked, 5);
    }
}

}  // namespace
