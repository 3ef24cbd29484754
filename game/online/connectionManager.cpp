#include "game/online/connectionManager.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/online/ServerCalls.hpp"
#include "game/run/GameManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

void connectionManager::start() {
    hide(TapContinueButton);
    watching = !domain.empty() || online::OnlineSettings::current().serverGiven;
    if (domain.empty()) domain = online::OnlineSettings::current().domain;
    if (watching) startRoutine(pollLoop());
}

kv::Routine connectionManager::pollLoop() {
    for (;;) {
        const kv::HttpHandle reply = online::requestList(domain);
        co_await kv::completion(reply);
        ++polls;
        lastPollFailed = reply->result().failed;
        if (lastPollFailed) {
            show(panelReconnecting);
            if (auto* gm = gameManager.get()) gm->holdRun(RunHold::Connection);
            hide(gamePlayPanel);
            setText(status, "No internet, try to reconnecting ...");
        } else {
            // Also over the player's own pause: the tap is one more way back in. A panel's freeze
            // is the panel's to end, so no tap is offered over it.
            if (auto* gm = gameManager.get();
                gm && (gm->runHeldBy(RunHold::Connection) || gm->runHeldBy(RunHold::Player)))
                show(TapContinueButton);
            hide(panelReconnecting);
        }
        co_await kv::realtime(2.0);
    }
}

// The tap gives back the watch's own freeze; a pause the player took before the server went is
// still there after it (view and all), and the next tap or "II" ends that one.
void connectionManager::continueTap() {
    if (auto* gm = gameManager.get())
        gm->releaseRun(gm->runHeldBy(RunHold::Connection) ? RunHold::Connection : RunHold::Player);
    show(gamePlayPanel);
    hide(TapContinueButton);
}

}  // namespace korvane
