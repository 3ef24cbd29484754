/*
 * Shows two timed chests and pays their claims. Both classes look up their timer on the surviving
 * chest object at start and poll it each frame. A claim has two steps: showing the reward pays it
 * and has the timer store its next wait, and hiding the panel starts that wait. In between, the
 * timer still reads as claimable, so the update methods also check whether the reward panel is
 * open before they offer the chest.
 */
#include "game/meta/RewardChestUI.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/meta/RewardFlourish.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/Button.hpp"

namespace korvane {

namespace {
// Pays a reward into the balance: the panel shows it, the opening sound plays out and goes.
int pay(int least, int beyond, const kv::Ref<kv::Text>& text, const kv::Ref<kv::GameObject>& panel,
        const kv::Prefab& sound, const kv::Ref<RewardFlourish>& flourish, int& totalCoin) {
    // The upper bound is left out of the draw, so the reward is at least least and at most beyond
    // - 1.
    const int coinMore = kv::Random::range(least, beyond);
    totalCoin = get(keys::COINS) + coinMore;
    setText(text, "Yay, you got " + std::to_string(coinMore) + " Battery!");
    show(panel);
    set(keys::COINS, totalCoin);
    if (sound) kv::destroy(kv::instantiate(sound), 10.0f);
    if (auto* f = flourish.get()) f->play();
    return coinMore;
}
// Claims counted: the stored count goes up to one more than it was before this claim.
int countClaim(IntKey key, int& before) {
    // The caller gets both numbers: the old count through before and the new one as the result. A
    // stored count that is already high enough is not written again.
    before = get(key);
    const int after = countUp(before);
    if (get(key) < after) set(key, after);
    return after;
}
// A null object and an object without the timer both end as an empty reference, which the callers
// check before use.
template <class Timer>
kv::Ref<Timer> timerOn(kv::GameObject* o) {
    return o ? o->getComponent<Timer>() : nullptr;
}
}  // namespace

// While a scene loads, its own copy of the timer object can stand beside the persistent one. The
// persistent one wins, because the copy is about to be destroyed and a panel bound to it would
// lose its timer. The first other object found is returned only when none is persistent.
kv::GameObject* survivingChestTimers() {
    kv::GameObject* found = nullptr;
    for (kv::GameObject* o : kv::Engine::current().findAllWithTag(tags::RewardChest)) {
        if (o->destroyed()) continue;
        if (o->persistent()) return o;
        if (!found) found = o;
    }
    return found;
}

void RewardChestUI::start() {
    rewardManagementObj = survivingChestTimers();
    rewardManagement = timerOn<RewardChest>(rewardManagementObj.get());
    hide(UIUnlockedChestPanel);
    // The button begins in its waiting look, and update() corrects it from the timer. With no
    // timer found it stays that way.
    if (kv::GameObject* b = ButtonChest.get()) {
        show(childAt(b, ChestButtonSlot::Waiting));
        hide(childAt(b, ChestButtonSlot::Ready));
        if (auto* a = b->getComponent<kv::Animator>()) a->setBool("play", false), a->setBool("stop", true);
    }
}

void RewardChestUI::update() {
    const RewardChest* timer = rewardManagement.get();
    if (!timer) return;
    if (auto* t = timerText.get(); t && t->text != timer->timeCountdown) t->text = timer->timeCountdown;
    const bool ready = timer->canUnlock;
    if (kv::GameObject* b = ButtonChest.get()) {
        // The two flags are kept opposite, so the animator is never told to play and stop at once.
        if (auto* a = b->getComponent<kv::Animator>()) a->setBool("play", ready), a->setBool("stop", !ready);
        show(childAt(b, ChestButtonSlot::Waiting), !ready);
        show(childAt(b, ChestButtonSlot::Ready), ready);
        // Pressable while there is something to claim, and not again while its reward is shown.
        if (auto* button = b->getComponent<kv::Button>()) button->interactable = ready && !shown(UIUnlockedChestPanel);
    }
}

void RewardChestUI::showRewardPanel() {
    RewardChest* timer = rewardManagement.get();
    // Without a timer, or before the wait is over, nothing is paid or counted and the panel stays
    // hidden.
    if (!timer || !timer->canUnlock) {
        hide(UIUnlockedChestPanel);
        return;
    }
    coinMore = pay(kLeast, kBeyond, rewardText, UIUnlockedChestPanel, soundOpened, rewarded, totalCoin);
    countChestButton = countClaim(keys::COUNT_CHEST_BUTTON, getCountChestButton);
    // Stores the next wait while the panel is still open; hideRewardPanel() later replaces it with
    // a running countdown.
    timer->storeClaimed();
}

void RewardChestUI::hideRewardPanel() {
    hide(UIUnlockedChestPanel);
    if (auto* timer = rewardManagement.get()) timer->StartTimeToReward();
}

void RewardChestAdsUI::start() {
    rewardManagementAdsObj = survivingChestTimers();
    rewardManagementAds = timerOn<RewardChestAds>(rewardManagementAdsObj.get());
    hide(UIUnlockedChestAdsPanel);
}

void RewardChestAdsUI::update() {
    const RewardChestAds* timer = rewardManagementAds.get();
    if (!timer) return;
    if (auto* t = timerText.get(); t && t->text != timer->timeCountdown) t->text = timer->timeCountdown;
    // Readiness is read from the displayed text, so the word must stay the same as the one
    // ChestTimer::update() writes. Changing it in one place alone would keep this chest from ever
    // looking ready.
    const bool ready = timer->timeCountdown == "Claim" && !shown(UIUnlockedChestAdsPanel);
    show(AnimatedChest, ready);
    if (ready)
        if (auto* a = AnimatedChest->getComponent<kv::Animator>()) a->enabled = true;
    // Takes the opposite of the line for AnimatedChest, so one chest model replaces the other.
    show(SimpleChest, !ready);
}

void RewardChestAdsUI::showRewardAdsPanel() { CompleteMethodChestAds(true); }

// A false argument only closes the panel and leaves the balance, the claim count and the timer
// alone. showRewardAdsPanel() passes true.
void RewardChestAdsUI::CompleteMethodChestAds(bool completed) {
    if (!completed) {
        hide(UIUnlockedChestAdsPanel);
        return;
    }
    coinMore = pay(kLeast, kBeyond, rewardText, UIUnlockedChestAdsPanel, soundOpened, rewarded, totalCoin);
    countAdsChestButton = countClaim(keys::COUNT_ADS_CHEST_BUTTON, getCountAdsChestButton);
    if (auto* timer = rewardManagementAds.get()) timer->storeClaimed();
}

void RewardChestAdsUI::hideRewarAdsdPanel() {
    hide(UIUnlockedChestAdsPanel);
    // Without this restart the timer would stay at "Claim", and the chest would be offered again
    // as soon as the panel is gone.
    if (auto* timer = rewardManagementAds.get()) timer->StartTimeToReward();
}

}  // namespace korvane
