// The menu's page switcher on the real menu: which page ends in front, and its drawing order.
#include <gtest/gtest.h>

#include "tests/game/MenuFixture.hpp"

namespace korvane::testing {
namespace {

int position(kv::Ref<kv::GameObject> page) { return page->siblingIndex(); }
int last(SettingsMenu& s) { return int(s.characterPage->parent()->childCount()) - 1; }

TEST(PageSwitcher, MovesNothingBeforeAPageButtonIsPressed) {
    MenuFixture f;
    f.open();
    SettingsMenu& s = f.pages();
    const int level = position(s.levelPage), character = position(s.characterPage), settings = position(s.settingsPanel);
    f.frames(5);
    EXPECT_EQ(position(s.levelPage), level);
    EXPECT_EQ(position(s.characterPage), character);
    EXPECT_EQ(position(s.settingsPanel), settings);
}

TEST(PageSwitcher, TheLastPageMovedToTheFrontWins) {
    MenuFixture f;
    f.open();
    SettingsMenu& s = f.pages();
    ASSERT_TRUE(f.press("levelPageShow"));
    f.frames(1);
    EXPECT_EQ(position(s.levelPage), last(s));
    EXPECT_TRUE(s.characterHide);
    // The character page comes back in front while the level page stays requested as well.
    s.characterPageShow();
    f.frames(1);
    EXPECT_TRUE(s.levelShow);
    EXPECT_EQ(position(s.characterPage), last(s));
    // Closing the level page brings the character page to the front.
    s.levelPageShow();
    s.levelPagelHide();
    f.frames(1);
    EXPECT_EQ(position(s.levelPage), 0);
    EXPECT_TRUE(s.characterShow);
}

TEST(PageSwitcher, SettingsBlockTheLevelPageAndHandBackTheCharacterPage) {
    MenuFixture f;
    f.open();
    SettingsMenu& s = f.pages();
    s.settingsMenuShow();
    s.levelPageShow();
    EXPECT_FALSE(s.levelShow);
    f.frames(30);
    EXPECT_EQ(position(s.settingsPanel), last(s));
    // A page behind is taken out once its animation ends: nothing on it can be pressed.
    EXPECT_FALSE(s.characterPage->child(0)->activeSelf());
    s.settingsMenuHide();
    f.frames(30);
    EXPECT_EQ(position(s.characterPage), last(s));
    EXPECT_TRUE(s.characterPage->child(0)->activeSelf());
}

}  // namespace
}  // namespace korvane::testing
