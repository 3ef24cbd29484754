/*
 * Counts a chest's waiting time down by the local clock and keeps it in stored keys. awake()
 * leaves one persistent timer object, start() loads the stored wait, and the CalcAndDisplay()
 * routine subtracts elapsed time until update() finds less than a second left and marks the chest
 * claimable. A claim then takes two calls: storeClaimed() once it is paid, and StartTimeToReward()
 * to begin the next wait.
 */
#include "game/meta/ChestTimer.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/Prefs.hpp"

namespace korvane {

void ChestTimer::awake() {
    kv::GameObject& mine = gameObject();
    // Leaving out the timer's own object lets several timers share one: the second still passes
    // after the first has made the object persistent.
    for (kv::GameObject* o : kv::Engine::current().findAllWithTag(tags::RewardChest))
        if (o != &mine && o->persistent() && !o->destroyed()) {
            // The flag makes start(), update() and the quit handler return early, so a copy never
            // stores its own values over the surviving timer's.
            duplicate_ = true;
            enabled = false;
            kv::Engine::current().destroy(mine);
            return;
        }
    kv::Engine::current().dontDestroyOnLoad(mine);
}

// The whole text must be a number: "12x" gives 0 ticks, which update() treats as claimable.
Ticks ChestTimer::parseStored(const std::string& text) {
    std::int64_t ticks = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    return ec == std::errc() && end == text.data() + text.size() ? Ticks(ticks) : Ticks(0);
}

// Minutes are not carried into hours, so a full hour reads "60:00"; part seconds are dropped.
std::string ChestTimer::countdownText(Ticks left) {
    const auto total = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    return fmt::format("{:02}:{:02}", total / 60, total % 60);
}

void ChestTimer::start() {
    if (duplicate_) return;
    countIncreaseTime = get(keys_.cyclePosition);
    timeCounter = parseStored(get(keys_.waitingTime));
    lastChecked = kv::LocalClock::now();
    routine_ = startRoutine(CalcAndDisplay());
}

void ChestTimer::refresh() {
    const auto now = kv::LocalClock::now();
    // lastChecked moves along with the counter, so a stretch of time is subtracted once however
    // late the routine wakes.
    timeCounter -= std::chrono::duration_cast<Ticks>(now - lastChecked);
    lastChecked = now;
    timeCountdown = countdownText(timeCounter);
}

kv::Routine ChestTimer::CalcAndDisplay() {
    bRun = true;
    while (bRun) {
        refresh();
        co_await kv::seconds(updateFrequency);
    }
}

void ChestTimer::update() {
    if (duplicate_) return;
    if (timeCounter >= std::chrono::seconds(1)) {
        canUnlock = false;
    } else {
        // Ends the routine at its next wake; otherwise refresh() would write a countdown over
        // "Claim".
        bRun = false;
        canUnlock = true;
        timeCountdown = "Claim";
    }
    // The position runs 0, 1, 2 for the three intervals; the third claim leaves it at 3, which
    // wraps here to 0.
    if (countIncreaseTime > 2) countIncreaseTime = 0;

    sinceStored_ += kv::Time::unscaledDeltaTime();
    if (kv::Input::focusLost() || sinceStored_ >= kStoreEvery) storeWaitingTime();
}

void ChestTimer::StartTimeToReward() {
    // The old routine may still be waiting, and two running at once would both refresh the
    // counter.
    if (routine_) stopRoutine(routine_);
    routine_ = startRoutine(CalcAndDisplay());
    const int c = countIncreaseTime;
    countIncreaseTime = c + 1;
    timeCounter = std::chrono::duration_cast<Ticks>(kIntervals[std::clamp(c, 0, 2)]);
    set(keys_.cyclePosition, countIncreaseTime);
    // The counter now holds the new interval, so storing goes back to the live value.
    claimedWait_.reset();
    storeWaitingTime();
}

void ChestTimer::storeClaimed() {
    claimedWait_ = std::chrono::duration_cast<Ticks>(kIntervals[std::clamp(countIncreaseTime, 0, 2)]);
    storeWaitingTime();
}

// Between payment and closing the panel the live counter is still near zero; claimedWait_ takes
// its place here so that the regular stores do not undo storeClaimed().
void ChestTimer::storeWaitingTime() {
    set(keys_.waitingTime, std::to_string(claimedWait_.value_or(timeCounter).count()));
    sinceStored_ = 0;
}

void ChestTimer::onApplicationQuit() {
    if (duplicate_) return;
    storeWaitingTime();
    kv::Prefs::flush();
}

}  // namespace korvane
