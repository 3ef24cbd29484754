#pragma once
#include "game/common/ChildSlots.hpp"
#include "game/meta/ChestTimer.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

class RewardFlourish;

// The first chest's button: after its caption, the look while waiting and the look when ready.
KORVANE_CHILD_SLOTS(ChestButtonSlot, Caption, Waiting, Ready)

// Finds the timer object that outlives the scenes: while the menu is entered again a new copy
// may exist for a moment before it removes itself, and the chests bind to the survivor.
kv::GameObject* survivingChestTimers();

// Pays the first chest's reward once its countdown has run out; closing the reward panel starts
// the next countdown.
class RewardChestUI : public kv::Component {
public:
    static constexpr int kLeast = 50, kBeyond = 500;  // Battery paid: 50 to 499

    kv::Ref<kv::GameObject> rewardManagementObj;
    kv::Ref<RewardChest> rewardManagement;
    kv::Ref<kv::Text> timerText;
    kv::Ref<kv::GameObject> UIUnlockedChestPanel;
    kv::Prefab soundOpened;
    kv::Ref<kv::Text> rewardText;
    int coinMore = 0;
    int totalCoin = 0;
    kv::Ref<kv::GameObject> ButtonChest;
    int countChestButton = 0, getCountChestButton = 0;
    kv::Ref<RewardFlourish> rewarded;

    void start() override;
    void update() override;
    void showRewardPanel();
    void hideRewardPanel();
};

// The second chest: drawn as ready (and offered) only once its countdown has run out.
class RewardChestAdsUI : public kv::Component {
public:
    static constexpr int kLeast = 200, kBeyond = 400;  // Battery paid: 200 to 399

    kv::Ref<kv::GameObject> rewardManagementAdsObj;
    kv::Ref<RewardChestAds> rewardManagementAds;
    kv::Ref<kv::Text> timerText;
    kv::Ref<kv::GameObject> UIUnlockedChestAdsPanel;
    kv::Prefab soundOpened;
    kv::Ref<kv::Text> rewardText;
    int coinMore = 0;
    int totalCoin = 0;
    kv::Ref<kv::GameObject> AnimatedChest, SimpleChest, AdsNotLoad;
    int getCountAdsChestButton = 0, countAdsChestButton = 0;
    kv::Ref<RewardFlourish> rewarded;

    void start() override;
    void update() override;
    void showRewardAdsPanel();
    void CompleteMethodChestAds(bool completed);
    void hideRewarAdsdPanel();
};

}  // namespace korvane
