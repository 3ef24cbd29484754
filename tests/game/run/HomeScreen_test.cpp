// The home screen on the real menu: the tutorial lock, reached and locked checkpoints, the choice.
#include <gtest/gtest.h>

#include "tests/game/MenuFixture.hpp"

namespace korvane::testing {
namespace {

// Flattens the separate level 1 button and the list for 5 to 30 into seven flags, in the order of
// the expected rows.
std::vector<bool> reached(SavingData& h) {
    std::vector<bool> out{SavingData::isAvailable(h.buttonsLevel1)};
    for (const auto& b : h.buttonsLevel) out.push_back(SavingData::isAvailable(b));
    return out;
}

TEST(HomeScreen, CheckpointsFollowTheLastLevelOnceTheTutorialIsDone) {
    // Last level 17 unlocks up to 15, the highest checkpoint not above it. Without the tutorial
    // even 40 unlocks nothing, and 31 unlocks everything but changes the line.
    struct Case {
        int tutorial, lastLevel;
        std::vector<bool> reached;  // level 1, then 5 to 30
        const char* line;
    };
    const Case cases[] = {
        {0, 40, {false, false, false, false, false, false, false}, "Let's play tutorial first "},
        {2, 0, {true, false, false, false, false, false, false}, "Last checkpoint at Level 1"},
        {2, 17, {true, true, true, true, false, false, false}, "Last checkpoint at Level 15"},
        {2, 31, {true, true, true, true, true, true, true}, "Last Game"},
    };
    for (const Case& c : cases) {
        MenuFixture f;
        set(keys::PlayTutorial, c.tutorial);
        set(keys::LAST_LEVEL, c.lastLevel);
        f.open();
        EXPECT_EQ(reached(f.home()), c.reached) << c.lastLevel;
        EXPECT_EQ(f.home().lastCheckPoint->text, c.line);
        // A locked button is drawn faint, and its label with it.
        kv::GameObject* five = f.home().buttonsLevel[0].get();
        // The first entry of the list is level 5, which is flag 1 in the row because flag 0 is
        // level 1.
        EXPECT_FLOAT_EQ(five->child(SavingData::kLabel)->getComponent<kv::Text>()->color.a, c.reached[1] ? 1.0f : 0.2f);
    }
}

TEST(HomeScreen, ChoosingALevelOnlyRecordsIt) {
    MenuFixture f;
    set(keys::PlayTutorial, 2);
    set(keys::LAST_LEVEL, 17);
    f.open();
    ASSERT_TRUE(f.press("levelPageShow"));
    f.frames(20);
    ASSERT_TRUE(f.press("OpenFiveteenLevel:0"));
    EXPECT_EQ(get(keys::FIRST_LEVEL), 15);
    EXPECT_EQ(get(keys::COME_BACK), "Normal");
    // With 17 as the last level, 20 is still locked and the press is refused, so the stored choice
    // stays at 15.
    EXPECT_FALSE(f.press("OpenTwentyLevel:0"));  // not reached
    EXPECT_TRUE(f.press("OpenLastLevel:0"));
    // The last level is stored as it is, not lowered to its checkpoint.
    EXPECT_EQ(get(keys::FIRST_LEVEL), 17);
    // Two frames give a requested scene load time to happen; the menu must still be there.
    f.frames(2);
    EXPECT_EQ(f.engine->activeScene().name, "GameMenu");
}

TEST(HomeScreen, ShowsTheStoreAndCountsVisitsAndPlays) {
    MenuFixture f;
    set(keys::COINS, 1234);
    set(keys::BEST_DISTANCE, 876);
    set(keys::COUNT_STAY_HOMEPAGE, 4);
    f.open();
    EXPECT_EQ(f.home().coinsTextUI->text, "1234");
    EXPECT_EQ(f.home().distanceTextUI->text, "876m");
    // The visit is counted on opening, from the stored 4 to 5.
    EXPECT_EQ(get(keys::COUNT_STAY_HOMEPAGE), 5);
    set(keys::COINS, 50);  // spent elsewhere: the home screen shows it at once
    f.frames(1);
    EXPECT_EQ(f.home().coinsTextUI->text, "50");
    f.home().CountPlayButton();
    EXPECT_EQ(get(keys::COUNT_PLAY_BUTTON), 1);
}

}  // namespace
}  // namespace korvane::testing
