/*
 * Counts starts in a stored key and opens the rating panel when the count reaches certain values.
 * giveRate() and cancelRate() only raise a flag; update() then waits out the short delay and hides
 * the panel.
 */
#include "game/meta/RateUs.hpp"

#include <algorithm>

#include "game/common/SceneRefs.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/AddressOpener.hpp"
#include "platform/services/AppInfo.hpp"

namespace korvane {

void RateUs::start() {
    hide(RateUsPanelUI);
    countRateUs += 1;
    getCountRate = countRateUs == 1 ? countUp(get(keys::RateUs)) : countRateUs + get(keys::RateUs);
    set(keys::RateUs, getCountRate);
    // Only exact counts match: 5 and 10 ask, 6 to 9 do not.
    if (std::find(kAskOnStart.begin(), kAskOnStart.end(), getCountRate) != kAskOnStart.end()) openPanelRate();
}

void RateUs::openPanelRate() {
    show(RateUsPanelUI);
    // Opening the panel again during the closing delay drops the pending close.
    cancel = false;
    timerCancel = 0;
}

void RateUs::giveRate() {
    kv::AddressOpener::open(std::string("market://details?id=") + kv::kApplicationIdentifier);
    cancel = true;
}

void RateUs::cancelRate() { cancel = true; }

void RateUs::update() {
    if (!cancel) return;
    timerCancel += kv::Time::deltaTime();
    if (timerCancel >= kCloseAfter) {
        hide(RateUsPanelUI);
        timerCancel = 1;
        cancel = false;
    }
}

}  // namespace korvane
