#include "game/online/connectionManager.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/online/ServerCalls.hpp"
#include "game/run/GameManager.hpp"
#include "platform/audio/AudioListener.hpp"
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
            if (auto* gm = gameManager.get()) gm->countPaused = true;
            kv::Time::setTimeScale(0);
            kv::AudioListener::setVolume(0);
            hide(gamePlayPanel);
            setText(status, "No internet, try to reconnecting ...");
        } else {
            // Also while the run is paused for another reason: the tap is one more way back in.
            if (auto* gm = gameManager.get(); gm && gm->countPaused) show(TapContinueButton);
            hide(panelReconnecting);
        }
        co_await kv::realtime(2.0);
    }
}

void connectionManager::continueTap() {
    kv::Time::setTimeScale(1);
    kv::AudioListener::setVolume(1);
    if (auto* gm = gameManager.get()) gm->countPaused = false;
    show(gamePlayPanel);
    hide(TapContinueButton);
    if (kv::GameObject* pause = kv::Engine::current().find(names::Pause)) {
        if (kv::GameObject* first = pause->child(0)) first->setActive(true);
        if (kv::GameObject* second = pause->child(1)) second->setActive(false);
    }
}

}  // namespace korvane
