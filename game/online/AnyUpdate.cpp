#include "game/online/AnyUpdate.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/online/ServerCalls.hpp"
#include "game/state/Keys.hpp"

namespace korvane {

void AnyUpdate::start() {
    hide(updateButton);
    // A game that was not told where its server is plays offline and asks nobody.
    if (domain.empty() && !online::OnlineSettings::current().serverGiven) return;
    if (domain.empty()) domain = online::OnlineSettings::current().domain;
    appversion = 1;
    appPrevVersion = get(keys::APP_UPDDATE);
    startRoutine(askOnce());
}

kv::Routine AnyUpdate::askOnce() {
    for (;;) {
        const kv::HttpHandle reply = online::requestAnyUpdate(domain);
        ++requestsSent;
        co_await kv::completion(reply);
        lastReply = reply->result().failed ? "failed" : reply->result().body == online::kUpdateAnnounced ? "any_update" : "other";
        if (!reply->result().failed) {
            if (reply->result().body == online::kUpdateAnnounced && appPrevVersion < appversion) show(updateButton);
            co_return;
        }
        // A refused connection fails within the frame; the next try waits for the next frame.
        co_await kv::nextFrame();
    }
}

}  // namespace korvane
