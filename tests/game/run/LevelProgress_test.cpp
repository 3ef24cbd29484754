/*
 * Checks where a run starts, when its level rises and what the HUD shows about it. The store's
 * COME_BACK key decides whether CURRENT_LEVEL or FIRST_LEVEL picks the starting row; from then on
 * GameManager compares the distance with the level's end once per frame. Tests shorten a long run
 * by setting the distance directly or through runTo(), and then step a frame so that the level-up
 * can happen. The final test checks the checkpoint mapping without a run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RunFixture.hpp"
#include "game/run/LevelTable.hpp"

using namespace korvane;
using korvane::testing::at;
using korvane::testing::RunFixture;

// One stored state and the row it must lead to. A null comeBack leaves the key unwritten, as on a
// first launch.
struct StartCase {
    const char* comeBack;
    int currentLevel, firstLevel;
    int level;
    float distance, end;
    int theme;
};

class RunStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(RunStart, StartsAtTheRowThatTheStoredKeysChoose) {
    const StartCase c = GetParam();
    RunFixture f;
    if (c.comeBack) set(keys::COME_BACK, c.comeBack);
    set(keys::CURRENT_LEVEL, c.currentLevel);
    set(keys::FIRST_LEVEL, c.firstLevel);
    f.startRun();
    GameManager& gm = f.run();
    EXPECT_EQ(gm.dificultLevel, c.level);
    // The first frame already added one frame's distance.
    EXPECT_NEAR(gm.countDistance, c.distance + 2.0f * float(c.level) / 200.0f, 1e-3);
    EXPECT_FLOAT_EQ(gm.distanceToNextLevel, c.end);
    EXPECT_EQ(gm.themeColor(), c.theme);
    // The level really started is written back: a stored 31 that resumes at 30 is replaced by 30.
    EXPECT_EQ(get(keys::CURRENT_LEVEL), c.level);
}

// "BuyBack" rows are decided by the current level and "Normal" rows by the first level. A missing
// or unknown value starts at level 1 even when both levels are stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunStart,
    ::testing::Values(StartCase{"BuyBack", 12, 0, 12, 1185, 1545, 2},  // resume after a comeback
                      StartCase{"BuyBack", 9, 0, 9, 465, 645, 4},      // level 9 starts before 8 ends
                      StartCase{"BuyBack", 26, 0, 26, 6565, 7065, 5},
                      StartCase{"BuyBack", 5, 0, 1, 0, 10, 0},         // checkpoints never resume
                      StartCase{"BuyBack", 1, 0, 1, 0, 10, 0},
                      StartCase{"BuyBack", 30, 0, 1, 0, 10, 0},
                      StartCase{"BuyBack", 31, 0, 30, 8565, 9065, 6},  // the finish stretch resumes at its checkpoint
                      StartCase{"BuyBack", 32, 0, 30, 8565, 9065, 6},
                      StartCase{"Normal", 0, 7, 5, 115, 200, 4},
                      StartCase{"Normal", 0, 4, 1, 0, 10, 0},
                      StartCase{"Normal", 0, 27, 25, 6065, 6465, 5},
                      StartCase{"Normal", 0, 31, 25, 6065, 6465, 5},
                      StartCase{"Normal", 0, 30, 30, 8565, 9065, 6},
                      StartCase{"Normal", 0, 13, 10, 645, 825, 2},
                      StartCase{nullptr, 12, 12, 1, 0, 10, 0},         // first launch
                      StartCase{"Other", 12, 12, 1, 0, 10, 0}));

TEST(LevelProgress, LevelUpsFromLevelOneFollowTheGrowthRule) {
    RunFixture f;
    f.startRun();
    // Level ends of an unbroken run, which can differ from the rows of a resumed one: level 9 ends
    // at 665 here but at 645 after a comeback. The steps grow from 25 to 360.
    const float expected[] = {10, 35, 70, 115, 200, 285, 385, 485, 665, 845, 1205};
    GameManager& gm = f.run();
    for (int i = 0; i < 11; ++i) {
        const int levelBefore = gm.dificultLevel;
        while (gm.dificultLevel == levelBefore) {
            if (gm.countPaused) gm.countPaused = false;  // the level 10 notice would hold the count
            f.frames(1);
        }
        EXPECT_EQ(gm.dificultLevel, i + 2);
        // The level-up happens on the first frame whose distance reached the old level end.
        EXPECT_GE(gm.countDistance, expected[i]);
        // The overshoot stays below two frames at the new level's speed. After the first level-up
        // that is 10 + 2 * 0.02 = 10.04.
        EXPECT_LT(gm.countDistance, expected[i] + 2.0f * float(gm.dificultLevel) / 200.0f * 2.0f);
    }
    EXPECT_FLOAT_EQ(gm.distanceToNextLevel, 1205 + 360);
}

TEST(LevelProgress, ResumedRunLevelsUpAtItsRowEnd) {
    RunFixture f;
    set(keys::COME_BACK, "BuyBack");
    set(keys::CURRENT_LEVEL, 12);
    f.startRun();
    GameManager& gm = f.run();
    f.runTo(1545);
    f.frames(1);
    EXPECT_EQ(gm.dificultLevel, 13);
    // The row's end at 1545 grows by 360, the same step that follows level 11 in an unbroken run.
    EXPECT_FLOAT_EQ(gm.distanceToNextLevel, 1905);
    EXPECT_TRUE(gm.levelUpPanel);
    EXPECT_FLOAT_EQ(gm.framer, 0.0f) << "the notification restarts at a level-up";
}

TEST(LevelProgress, AtMostOneLevelUpPerFrameEvenWhilePaused) {
    RunFixture f;
    f.startRun();
    GameManager& gm = f.run();
    // The ends are 10, 35 and 70, so three frames lead to level 4. Its end at 115 is not reached,
    // and the fourth frame changes nothing.
    gm.countDistance = 80;  // past the ends of levels 1, 2 and 3
    gm.countPaused = true;
    f.frames(1);
    EXPECT_EQ(gm.dificultLevel, 2);
    f.frames(1);
    EXPECT_EQ(gm.dificultLevel, 3);
    f.frames(1);
    EXPECT_EQ(gm.dificultLevel, 4);
    f.frames(1);
    EXPECT_EQ(gm.dificultLevel, 4);
    EXPECT_FLOAT_EQ(gm.countDistance, 80) << "paused: the distance stands still";
}

TEST(LevelProgress, CompletingLevelThirtyStartsTheFinish) {
    RunFixture f;
    set(keys::COME_BACK, "Normal");
    set(keys::FIRST_LEVEL, 30);
    f.startRun();
    GameManager& gm = f.run();
    f.runTo(9065);
    f.frames(1);
    EXPECT_EQ(gm.dificultLevel, 31);
    EXPECT_EQ(gm.themeColor(), 6);
    // The finish stretch is measured from the distance at the level-up, which may lie slightly
    // past 9065; hence the wide tolerance.
    EXPECT_NEAR(gm.distanceToNextLevel, gm.countDistance + 500, 1.0);
    f.frames(1);
    EXPECT_EQ(gm.levelText->text, "FINISH");
}

TEST(LevelProgress, NoLevelUpAtTheLastLevel) {
    RunFixture f;
    f.startRun();
    GameManager& gm = f.run();
    gm.dificultLevel = 100;
    // Far beyond the end of the level, so the cap alone holds the level at 100.
    gm.countDistance = 1e6f;
    f.frames(3);
    EXPECT_EQ(gm.dificultLevel, 100);
}

TEST(LevelProgress, LevelTenAndTwentyRaiseTheirNoticeAndPauseTheCount) {
    RunFixture f;
    set(keys::COME_BACK, "BuyBack");
    set(keys::CURRENT_LEVEL, 9);
    f.startRun();
    GameManager& gm = f.run();
    auto& skills = gm.gameObject().addComponent<ActivatedSkills>();
    // The notice is wired after the start, when the manager exists, and before the distance
    // reaches level 9's end at 645.
    gm.activatedSkillsScript = &skills;
    f.runTo(645);
    f.frames(1);
    EXPECT_EQ(gm.dificultLevel, 10);
    EXPECT_TRUE(skills.showNotification);
    EXPECT_TRUE(gm.countPaused);
}

TEST(LevelProgress, HudTextsAndCheckpointMark) {
    RunFixture f;
    set(keys::COME_BACK, "Normal");
    set(keys::FIRST_LEVEL, 5);
    set(keys::Thunder, 3);
    f.startRun();
    f.frames(1);
    GameManager& gm = f.run();
    EXPECT_EQ(gm.levelText->text, "LV. 5");
    EXPECT_EQ(gm.level->text, "LV. 5");
    EXPECT_EQ(gm.distanceText->text, "115m");
    EXPECT_EQ(gm.Thunder->text, "3");
    kv::GameObject& mark = at(*f.engine->find("LevelNotification"), LevelNotificationChild::Checkpoint);
    EXPECT_TRUE(mark.activeSelf());
    // A negative battery count is raised to 0 within the frame, before the label shows it.
    gm.countCoin = -4;
    f.frames(1);
    EXPECT_EQ(gm.countCoin, 0);
    EXPECT_EQ(gm.coins->text, "0");
    // Called directly, without the distance reaching the end of level 5, to see the labels and the
    // mark follow the level alone.
    gm.levelUp();
    set(keys::Thunder, 4);
    gm.distanceText->text.clear();  // whatever else wrote a label, the next frame shows the count again
    f.frames(1);
    EXPECT_EQ(gm.dificultLevel, 6);
    EXPECT_FALSE(mark.activeSelf()) << "no checkpoint at level 6";
    EXPECT_EQ(gm.levelText->text, "LV. 6") << "the labels follow their values";
    EXPECT_EQ(gm.level->text, "LV. 6");
    EXPECT_EQ(gm.Thunder->text, "4");
    EXPECT_EQ(gm.distanceText->text, std::to_string(std::lround(gm.countDistance)) + "m");
}

TEST(LevelProgress, NotificationProgressClampsAndReleasesTheSpawnFlag) {
    RunFixture f;
    f.startRun();
    GameManager& gm = f.run();
    gm.levelUpPanel = true;
    f.frames(199);
    // The progress has reached 1 here, so the two further frames show that it stops there and that
    // the panel flag is cleared.
    EXPECT_NEAR(gm.framer, 1.0f, 1e-4);
    f.frames(2);
    EXPECT_FLOAT_EQ(gm.framer, 1.0f);
    EXPECT_FALSE(gm.levelUpPanel);
}

TEST(LevelTableRows, CheckpointMapping) {
    // Up to 30 a level maps to the highest checkpoint not above it, with 1 below level 5. Beyond
    // 30 the result falls back to 25.
    const std::pair<int, int> cases[] = {{0, 1}, {4, 1}, {5, 5}, {9, 5}, {14, 10}, {19, 15},
                                         {24, 20}, {25, 25}, {29, 25}, {30, 30}, {31, 25}, {99, 25}};
    for (auto [first, checkpoint] : cases) EXPECT_EQ(checkpointForFirstLevel(first), checkpoint) << first;
}
