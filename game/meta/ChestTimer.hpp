#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "game/state/Keys.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/services/LocalClock.hpp"

namespace korvane {

// Ticks of 100 nanoseconds, the unit the waiting time is stored in.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A timed chest's countdown, on the one object tagged "RewardChest" that outlives every scene. It
// counts down while the game runs, in every scene; after each claim it waits the next interval of
// 30, 45 and 60 minutes.
//
// The waiting time is stored at quit as before, and also whenever a countdown restarts, when a
// claim is paid, when the window loses focus and once a minute: a phone kills a game in the
// background without a quit, and an older stored waiting time would make a claimed chest
// claimable again.
class ChestTimer : public kv::Component {
public:
    struct Keys {
        StringKey waitingTime;
        IntKey cyclePosition;
    };
    static constexpr std::chrono::minutes kIntervals[3] = {std::chrono::minutes(30), std::chrono::minutes(45),
                                                          std::chrono::minutes(60)};
    static constexpr float kStoreEvery = 60;  // seconds of real time

    Ticks timeCounter{0};
    kv::LocalClock::time_point lastChecked;
    kv::Ref<kv::GameObject> RewardTimer;
    float updateFrequency = 0.1f;
    std::string timeCountdown;
    bool bRun = false;
    bool canUnlock = false;
    int countIncreaseTime = 0;

    explicit ChestTimer(Keys keys) : keys_(keys) {}
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationQuit() override;

    void StartTimeToReward();
    kv::Routine CalcAndDisplay();
    // A claim was paid: the chest is stored as waiting its next interval already, so a game killed
    // before the reward panel closes does not offer the same chest again.
    void storeClaimed();
    bool duplicate() const { return duplicate_; }

    static std::string countdownText(Ticks left);
    static Ticks parseStored(const std::string& text);

private:
    void refresh();
    void storeWaitingTime();
    Keys keys_;
    std::optional<Ticks> claimedWait_;  // paid, panel not closed yet: what is stored meanwhile
    kv::RoutineId routine_ = 0;
    float sinceStored_ = 0;
    bool duplicate_ = false;
};

class RewardChest : public ChestTimer {
public:
    RewardChest() : ChestTimer({keys::TimeRun, keys::COUNT_REWARD_CHEST}) {}
};
class RewardChestAds : public ChestTimer {
public:
    RewardChestAds() : ChestTimer({keys::TimeRunAds, keys::COUNT_REWARD_ADS}) {}
};

}  // namespace korvane
