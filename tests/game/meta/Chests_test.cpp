// The timed reward chests on the real menu, on a local clock the test moves by hand.
#include <gtest/gtest.h>

#include "game/common/SceneRefs.hpp"
#include "game/meta/ChestTimer.hpp"
#include "game/meta/RewardChestUI.hpp"
#include "game/scenes/menu/MenuParts.hpp"
#include "platform/core/Random.hpp"
#include "tests/game/MenuFixture.hpp"

namespace korvane::testing {
namespace {

using namespace std::chrono_literals;

// These tests press buttons on the real menu while the chests read their time from the now member,
// which the constructor installs as the clock's source. A test first stores its keys, then calls
// openChests(), which opens the menu and the chest page. It moves now directly for long jumps and
// calls wait() when the countdown has to take steps in running frames. Results are read from the
// timer components, the labels and the stored keys. The last fixture built supplies the clock, so
// a test with two of them has to move the newer one.
struct ChestFixture : MenuFixture {
    // A fixed start, exactly 20000 days of 24 hours, keeps the results independent of the
    // machine's own clock.
    kv::LocalClock::time_point now = kv::LocalClock::time_point(std::chrono::hours(480000));
    ChestFixture() {
        // The lambda holds this and reads now on each call, so a plain assignment moves the time
        // at once.
        kv::LocalClock::setSource([this] { return now; });
    }
    // The source points into this object, so it has to be taken out before the object is gone.
    ~ChestFixture() { kv::LocalClock::reset(); }
    void openChests() {
        open();
        // A failed ASSERT leaves only this helper, and the test that called it runs on.
        ASSERT_TRUE(press("openChests"));
        frames(1);
    }
    // Looked up on each call and not checked for null, so it needs openChests() first but still
    // finds the object after a scene change.
    RewardChest& first() { return *survivingChestTimers()->getComponent<RewardChest>(); }
    RewardChestAds& second() { return *survivingChestTimers()->getComponent<RewardChestAds>(); }
    RewardChestUI& firstUi() { return *engine->findComponent<RewardChestUI>(); }
    // Lets the clock and the game run together: the countdown steps every tenth of a second.
    void wait(std::chrono::milliseconds span) {
        // Six frames make a tenth of a second. A span of 250ms would move the clock by 100, 100
        // and 50ms, yet still run six frames for the last step.
        for (auto left = span; left > 0ms; left -= 100ms) {
            now += std::min(left, std::chrono::milliseconds(100));
            frames(6);
        }
    }
    void claimFirst() {
        ASSERT_TRUE(press("showRewardPanel"));
        ASSERT_TRUE(press("hideRewardPanel"));
        // Two countdown steps take the text off the full value: 30:00 less 0.2 s reads 29:59.
        wait(200ms);
    }
};

std::string ticks(Ticks t) { return std::to_string(t.count()); }

TEST(Chests, HalfASecondLeftIsClaimableAndASecondAndAHalfIsNot) {
    // The two cases sit on either side of one second. Fractions are dropped, so 500ms is zero
    // seconds and 1500ms shows as 00:01.
    for (auto [left, claimable] : {std::pair{500ms, true}, std::pair{1500ms, false}}) {
        ChestFixture f;
        set(keys::TimeRun, ticks(left));
        set(keys::TimeRunAds, "not a number");
        f.openChests();
        EXPECT_EQ(f.first().canUnlock, claimable) << left.count();
        EXPECT_EQ(f.first().timeCountdown, claimable ? "Claim" : "00:01");
        EXPECT_EQ(korvane::textOf(f.firstUi().timerText), f.first().timeCountdown);
        EXPECT_TRUE(f.second().canUnlock);  // unreadable counts as nothing left
        EXPECT_EQ(f.firstUi().ButtonChest->getComponent<kv::Button>()->isInteractable(), claimable);
    }
}

TEST(Chests, TheCycleWaitsThirtyFortyFiveAndSixtyMinutesAndStartsOverAfterARestart) {
    ChestFixture f;
    f.openChests();
    const int coins = get(keys::COINS);
    f.claimFirst();
    EXPECT_GE(get(keys::COINS) - coins, 50);
    EXPECT_EQ(get(keys::COUNT_REWARD_CHEST), 1);
    EXPECT_EQ(get(keys::COUNT_CHEST_BUTTON), 1);
    EXPECT_EQ(f.first().timeCountdown, "29:59");
    EXPECT_EQ(get(keys::TimeRun), ticks(30min));  // stored as the countdown restarts
    // The jump alone changes nothing on the page; the wait after it lets the countdown see that
    // the 30 minutes are over.
    f.now += 30min;
    f.wait(200ms);
    ASSERT_TRUE(f.first().canUnlock);
    f.claimFirst();
    EXPECT_EQ(f.first().timeCountdown, "44:59");
    f.now += 45min;
    f.wait(200ms);
    f.claimFirst();
    EXPECT_EQ(f.first().timeCountdown, "59:59");
    EXPECT_FALSE(f.first().canUnlock);
    EXPECT_EQ(get(keys::COUNT_REWARD_CHEST), 3);

    // The next launch reads 3, sets it to 0 in its first frame, and waits 30 minutes again.
    ChestFixture next;
    set(keys::COUNT_REWARD_CHEST, 3);
    next.openChests();
    EXPECT_EQ(next.first().countIncreaseTime, 0);
    EXPECT_TRUE(next.first().canUnlock);
    next.claimFirst();
    EXPECT_EQ(next.first().timeCountdown, "29:59");
    EXPECT_EQ(get(keys::COUNT_REWARD_CHEST), 1);
}

TEST(Chests, TenMinutesLeftAtQuitAreTenMinutesADayLater) {
    std::string stored;
    {
        ChestFixture f;
        set(keys::TimeRun, ticks(20min));
        f.openChests();
        f.now += 10min;
        f.wait(100ms);
        // What is kept is the time left, not a moment on the clock: 20 min less 10 min and 0.1 s
        // is just under ten minutes, hence 09:59 below.
        f.engine->applicationQuit();
        stored = get(keys::TimeRun);
    }
    ChestFixture f;
    f.now += 24h;
    set(keys::TimeRun, stored);
    f.openChests();
    EXPECT_EQ(f.first().timeCountdown, "09:59");
    EXPECT_FALSE(f.first().canUnlock);
}

TEST(Chests, APaidClaimIsStoredAsWaitingBeforeThePanelCloses) {
    ChestFixture f;
    f.openChests();
    ASSERT_TRUE(f.press("showRewardPanel"));
    // The wait is stored as soon as the reward shows, so quitting with the panel open does not
    // leave the chest claimable.
    EXPECT_EQ(get(keys::TimeRun), ticks(30min));
    f.frames(1);
    EXPECT_FALSE(f.firstUi().ButtonChest->getComponent<kv::Button>()->isInteractable());
    EXPECT_FALSE(f.press("showRewardPanel"));  // not offered again while its reward shows
    ASSERT_TRUE(f.press("showRewardAdsPanel"));
    EXPECT_EQ(get(keys::TimeRunAds), ticks(30min));
    EXPECT_EQ(get(keys::COUNT_ADS_CHEST_BUTTON), 1);
}

TEST(Chests, RewardsStayWithinTheirRanges) {
    ChestFixture f;
    f.openChests();
    // Seeded after the menu is open, so draws made while opening do not shift the sequence.
    kv::Random::seed(7);
    RewardChestUI& one = f.firstUi();
    RewardChestAdsUI& two = *f.engine->findComponent<RewardChestAdsUI>();
    int low1 = 1000, high1 = 0, low2 = 1000, high2 = 0;
    for (int i = 0; i < 3000; ++i) {
        // Called directly because the button is disabled after one claim, and the loop needs 3000.
        one.showRewardPanel();
        two.CompleteMethodChestAds(true);
        low1 = std::min(low1, one.coinMore), high1 = std::max(high1, one.coinMore);
        low2 = std::min(low2, two.coinMore), high2 = std::max(high2, two.coinMore);
        // Both chests pay into one balance: the second total is the first chest's total plus the
        // second reward.
        ASSERT_EQ(one.totalCoin + two.coinMore, two.totalCoin);
    }
    EXPECT_EQ(low1, 50);
    EXPECT_EQ(high1, 499);
    EXPECT_EQ(low2, 200);
    EXPECT_EQ(high2, 399);
    EXPECT_EQ(korvane::textOf(one.rewardText), "Yay, you got " + std::to_string(one.coinMore) + " Battery!");
}

TEST(Chests, OneTimerObjectOutlivesTheScenesAndTheChestsBindToIt) {
    ChestFixture f;
    set(keys::PlayTutorial, 2);
    f.openChests();
    f.claimFirst();
    // Kept as a plain pointer to prove later that the same object, not an equal one, came through
    // both scene loads.
    kv::GameObject* timers = survivingChestTimers();
    f.engine->loadScene("GamePlay");
    ASSERT_TRUE(f.runUntilScene("GamePlay"));
    f.now += 5min;
    f.wait(200ms);
    EXPECT_EQ(f.first().timeCountdown, "24:59");  // it counted in the run too
    f.engine->loadScene("GameMenu");
    ASSERT_TRUE(f.runUntilScene("GameMenu"));
    f.frames(2);
    EXPECT_EQ(f.engine->findAllWithTag(tags::RewardChest).size(), 1u);
    EXPECT_EQ(survivingChestTimers(), timers);
    ASSERT_TRUE(f.press("openChests"));
    f.frames(1);
    EXPECT_EQ(f.firstUi().rewardManagementObj.get(), timers);
    // The clock stands still during the way back to the menu, so the label has to repeat the time
    // seen in the run.
    EXPECT_EQ(korvane::textOf(f.firstUi().timerText), "24:59");
}

}  // namespace
}  // namespace korvane::testing
