/*
 * Follows a run from the robot's death to its game over, paid comeback or restart, and covers
 * pausing and the end panel. dieAt() stores the keys that choose the level, starts the run and
 * banks its battery; after that, frames move the countdown until the offer or game over appears.
 * Comeback and restart write their choice to the key store and reload the scene, where a new
 * GameManager reads it. References to the old manager are therefore good only until the reload.
 */
#include <gtest/gtest.h>

#include <limits>

#include "RunFixture.hpp"
#include "game/run/LevelTable.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Time.hpp"

using namespace korvane;
using korvane::testing::at;
using korvane::testing::RunFixture;

namespace {
// Starts a run at `level` (resumed for resume levels, from the checkpoint otherwise) and kills the
// robot on the next frame, banking `runBattery`, as the robot's own death step does.
void dieAt(RunFixture& f, int level, int runBattery = 0) {
    set(keys::COME_BACK, isResumeLevel(level) ? "BuyBack" : "Normal");
    set(keys::CURRENT_LEVEL, level);
    set(keys::FIRST_LEVEL, level);
    // The keys must be written first, since the run picks its level from them when it starts.
    f.startRun();
    GameManager& gm = f.run();
    // A failed check here leaves just this helper, and the calling test goes on.
    ASSERT_EQ(gm.dificultLevel, level);
    gm.countCoin = runBattery;
    f.player->died = true;
    gm.savePoint();
}
}  // namespace

TEST(Death, BankingKeepsTheRunsBatteryAndStartsTheCountdown) {
    RunFixture f;
    set(keys::COINS, 50);
    dieAt(f, 4, 30);
    // The stored 50 and the run's 30 add up to 80.
    EXPECT_EQ(get(keys::COINS), 80);
    EXPECT_EQ(f.run().totalCoins, 80);
    EXPECT_TRUE(f.run().timerComeback);
}

TEST(Death, ComebackOfferAppearsAfterOnePointTwoSecondsAndEndsInGameOver) {
    RunFixture f;
    dieAt(f, 4);
    GameManager& gm = f.run();
    f.frames(60);  // 1 s
    // One of the two may already be set; the offer counts as shown when both are.
    EXPECT_FALSE(gm.ComebackSection->activeSelf() && gm.comeBackIsReal);
    f.frames(14);  // past 1.2 s
    EXPECT_TRUE(gm.ComebackSection->activeSelf());
    EXPECT_EQ(gm.buyBackPrice, 400);
    EXPECT_EQ(gm.comebackPrice->text, "400");
    EXPECT_EQ(at(*gm.ComebackSection, ComebackChild::Countdown).getComponent<kv::Text>()->text, "3")
        << "about 2.8 s are left";
    EXPECT_FALSE(gm.gameOverUI->activeSelf());
    // Two hundred frames are 3.3 s, more than the 2.8 s left on the countdown.
    f.frames(200);  // the countdown runs out
    EXPECT_TRUE(gm.gameOverUI->activeSelf());
    EXPECT_FALSE(gm.ComebackSection->activeSelf());
    EXPECT_FALSE(gm.timerComeback);
    EXPECT_FLOAT_EQ(gm.timeComeback, 0);
}

// The outcome after two presses: a granted comeback is charged once, and a refused one leaves the
// balance alone. A balance equal to the price is enough.
struct ComebackCase {
    int balance;
    bool granted;
    int left;
};
class PaidComeback : public ::testing::TestWithParam<ComebackCase> {};

TEST_P(PaidComeback, AtLevelFourCostsFourHundred) {
    const ComebackCase c = GetParam();
    RunFixture f;
    set(keys::COINS, c.balance);
    dieAt(f, 4);
    // 80 frames are 1.33 s, so the offer is open and the price is set.
    f.frames(80);
    GameManager& gm = f.run();
    ASSERT_EQ(gm.buyBackPrice, 400);
    // Turns empty when the old scene goes. The plain reference gm gives no such sign and must not
    // be used after the reload.
    kv::Ref<GameManager> oldRun = gm;
    gm.ComeBack();
    gm.ComeBack();  // a second press before the reload must not charge twice
    EXPECT_EQ(get(keys::COINS), c.left);
    // Both presses are counted, even the one that charges nothing.
    EXPECT_EQ(get(keys::COUNT_COMEBACK_BUTTON), 2);
    if (c.granted) {
        EXPECT_EQ(get(keys::COME_BACK), "BuyBack");
        f.frames(2);  // the scene reloads at the end of the frame; the new run starts in the next
        EXPECT_FALSE(oldRun) << "the run scene was reloaded";
        GameManager& resumed = f.run();
        EXPECT_EQ(resumed.dificultLevel, 4);
        // Level 4 starts at 70, and its first frame adds 2 * 4 / 200 = 0.04.
        EXPECT_NEAR(resumed.countDistance, 70.0f + 0.04f, 1e-3);
        EXPECT_FLOAT_EQ(resumed.distanceToNextLevel, 115);
    } else {
        EXPECT_TRUE(gm.notEnoughSection->activeSelf());
        EXPECT_EQ(gm.notEnoughTextTitle->text, "Battery not enough!");
        EXPECT_EQ(gm.notEnoughText->text, "Your Battery is 399, you need 400 Battery for comeback. ");
        const float held = gm.timeComeback;
        // Two seconds would visibly shorten a running countdown.
        f.frames(120);
        EXPECT_FLOAT_EQ(gm.timeComeback, held) << "the countdown waits while the section is open";
        gm.closePricesNotEnough();
        EXPECT_FALSE(gm.notEnoughSection->activeSelf());
        f.frames(10);
        EXPECT_LT(gm.timeComeback, held);
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, PaidComeback,
                         ::testing::Values(ComebackCase{500, true, 100}, ComebackCase{400, true, 0},
                                           ComebackCase{399, false, 399}));

TEST(Death, LevelOneAndCheckpointsGoStraightToGameOver) {
    // These levels are never resumed, so there is no comeback to offer and game over comes after 1
    // s instead of 1.2 s and a countdown.
    for (int level : {1, 5, 10, 15, 20, 25, 30}) {
        RunFixture f;
        dieAt(f, level);
        GameManager& gm = f.run();
        // 59 and 61 frames bracket one second, with a frame to spare on each side.
        f.frames(59);
        EXPECT_FALSE(gm.gameOverUI->activeSelf()) << level;
        f.frames(2);
        EXPECT_TRUE(gm.gameOverUI->activeSelf()) << level;
        EXPECT_FALSE(gm.ComebackSection->activeSelf()) << level;
        EXPECT_FALSE(gm.comeBackIsReal) << level;
        EXPECT_EQ(get(keys::LAST_LEVEL), level);
    }
}

TEST(GameOverRecords, BestDistanceIsTruncatedAndTextRounded) {
    RunFixture f;
    dieAt(f, 5);
    GameManager& gm = f.run();
    // Set after the death but before game over, which is when the records are taken. From 734.9
    // the store keeps 734 while the label shows 735.
    gm.countDistance = 734.9f;
    set(keys::Collect, 3);
    set(keys::GameCounter, 3);
    f.frames(70);
    EXPECT_EQ(get(keys::BEST_DISTANCE), 734);
    EXPECT_EQ(gm.lastDistanceText->text, "735m");
    EXPECT_EQ(gm.levelGameOverUI->text, "LEVEL 5");
    EXPECT_TRUE(gm.newBestUI->activeSelf());
    EXPECT_TRUE(gm.Chest->activeSelf());
    EXPECT_EQ(get(keys::Collect), 0);
    EXPECT_EQ(get(keys::GameCounter), 0);
    // Game over repeats every frame; with the records written nothing more changes.
    const uint64_t writes = f.store.diskWrites();
    f.frames(30);
    EXPECT_EQ(get(keys::BEST_DISTANCE), 734);
    EXPECT_EQ(f.store.diskWrites(), writes);
}

TEST(GameOverRecords, RecordsOnlyRise) {
    RunFixture f;
    set(keys::BEST_DISTANCE, 5000);
    set(keys::LAST_LEVEL, 20);
    // Level 5 starts at distance 115, far below the stored best of 5000, and lies below the stored
    // level 20.
    dieAt(f, 5);
    f.frames(70);
    EXPECT_EQ(get(keys::BEST_DISTANCE), 5000);
    EXPECT_EQ(get(keys::LAST_LEVEL), 20);
    EXPECT_FALSE(f.run().newBestUI->activeSelf());
}

TEST(Restart, FromLevelThirteenStartsAtCheckpointTen) {
    RunFixture f;
    set(keys::COME_BACK, "Normal");
    set(keys::FIRST_LEVEL, 10);
    f.startRun();
    GameManager& gm = f.run();
    gm.countDistance = 1545;  // through 11 and 12 into 13
    while (gm.dificultLevel < 13) f.frames(1);
    f.player->died = true;
    f.frames(70);
    gm.RestartLevel();
    // The level reached is stored as it is. Mapping it to checkpoint 10 happens when the next run
    // starts.
    EXPECT_EQ(get(keys::FIRST_LEVEL), 13);
    EXPECT_EQ(get(keys::COME_BACK), "Normal");
    EXPECT_EQ(get(keys::TRY), 1);
    EXPECT_EQ(get(keys::COUNT_RESTART_BUTTON), 1);
    f.frames(2);
    EXPECT_EQ(f.run().dificultLevel, 10);
}

TEST(Restart, BelowTheChosenLevelKeepsTheChoice) {
    RunFixture f;
    set(keys::COME_BACK, "Normal");
    set(keys::FIRST_LEVEL, 8);
    f.startRun();
    GameManager& gm = f.run();
    // A choice of 8 starts at checkpoint 5, which ends at 200, so this distance brings level 6.
    // That is below 8, and the stored choice must not drop.
    gm.countDistance = 200;
    while (gm.dificultLevel < 6) f.frames(1);
    gm.RestartLevel();
    EXPECT_EQ(get(keys::FIRST_LEVEL), 8);
    f.frames(2);
    EXPECT_EQ(f.run().dificultLevel, 5);
}

TEST(Restart, SeventhAndEleventhPressesAreSwallowedButCounted) {
    RunFixture f;
    set(keys::SetRestartAds, 6);
    set(keys::TRY, 3);
    f.startRun();
    kv::Ref<GameManager> gm = f.run();
    gm->RestartLevel();  // 7: swallowed
    EXPECT_EQ(get(keys::SetRestartAds), 7);
    // A swallowed press also clears the tries, which stood at 3.
    EXPECT_EQ(get(keys::TRY), 0);
    f.frames(2);
    EXPECT_TRUE(gm) << "no reload";
    for (int press = 8; press <= 10; ++press) {
        // The manager is fetched anew for each press because the previous one went with its scene.
        f.run().RestartLevel();
        f.frames(2);
        EXPECT_FALSE(gm) << press;
        gm = f.run();
    }
    gm->RestartLevel();  // 11: swallowed, the counter starts over
    EXPECT_EQ(get(keys::SetRestartAds), 11);
    f.frames(2);
    EXPECT_TRUE(gm);
    gm->RestartLevel();
    EXPECT_EQ(get(keys::SetRestartAds), 1);
    // Presses 7 to 11 and the one that restarts the counter make six, swallowed ones included.
    EXPECT_EQ(get(keys::COUNT_RESTART_BUTTON), 6);
}

TEST(Pause, TogglesTimeSoundAndButtonsAndUnpausesFromSlowTime) {
    RunFixture f;
    f.startRun();
    GameManager& gm = f.run();
    kv::GameObject* pause = f.engine->find("Pause");
    gm.pauseGame();
    EXPECT_EQ(kv::Time::timeScale(), 0.0f);
    EXPECT_EQ(kv::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(gm.countPaused);
    EXPECT_FALSE(at(*pause, PauseChild::PauseButton).activeSelf());
    EXPECT_TRUE(at(*pause, PauseChild::Paused).activeSelf());
    EXPECT_TRUE(gm.shareBtn->activeSelf());
    const float d = gm.countDistance;
    f.frames(30);
    EXPECT_FLOAT_EQ(gm.countDistance, d);
    gm.pauseGame();
    EXPECT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_EQ(kv::AudioListener::volume(), 1.0f);
    kv::Time::setTimeScale(0.3f);  // a kill zone's slow time
    gm.pauseGame();
    // The toggle treats slow time as a stopped game: it goes to full speed, not to a pause.
    EXPECT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm.countPaused);
}

TEST(EndPanel, ShowsOncePausedAndItsButtonLoadsTheEndScene) {
    RunFixture f;
    f.startRun();
    GameManager& gm = f.run();
    gm.endPanelShow();
    EXPECT_TRUE(gm.endAllPanel);
    EXPECT_EQ(kv::Time::timeScale(), 0.0f);
    gm.endPanelHide();
    EXPECT_EQ(kv::Time::timeScale(), 1.0f);
    // Hiding the panel requests the scene, and the load takes effect with the next frame.
    f.frames(1);
    EXPECT_EQ(f.engine->activeScene().name, "EndGame");
}

// A counter at the largest value stays there: wrapping would turn it negative, and the restart
// count would then swallow presses it should not.
TEST(Counters, StopAtTheLargestValue) {
    constexpr int kTop = std::numeric_limits<int>::max();
    RunFixture f;
    set(keys::COUNT_RESTART_BUTTON, kTop);
    set(keys::COUNT_COMEBACK_BUTTON, kTop);
    set(keys::SetRestartAds, kTop);
    dieAt(f, 4);
    // Past 1.2 s, so the press meets an open offer.
    f.frames(80);
    f.run().ComeBack();
    EXPECT_EQ(get(keys::COUNT_COMEBACK_BUTTON), kTop);
    f.run().RestartLevel();
    EXPECT_EQ(get(keys::COUNT_RESTART_BUTTON), kTop);
    EXPECT_EQ(get(keys::SetRestartAds), kTop);
}
