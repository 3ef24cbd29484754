/*
 * Asks one address over and over whether it answers, and keeps the outcome in lastResult and in
 * the log.
 */
#include "game/online/connectionStatus.hpp"

#include "game/online/ServerCalls.hpp"
#include "platform/core/Log.hpp"

namespace korvane {

void connectionStatus::start() {
    // A game that was not told where its server is plays offline and asks nobody.
    if (address.empty() && !online::OnlineSettings::current().serverGiven) return;
    // An address set on the component wins over the settings.
    if (address.empty()) address = online::OnlineSettings::current().probe();
    startRoutine(probeLoop());
}

kv::Routine connectionStatus::probeLoop() {
    for (;;) {
        const kv::HttpHandle probe = online::requestProbe(address);
        co_await kv::completion(probe);
        lastResult = probe->result().failed ? "Offline" : "Connected";
        if (probe->result().failed) {
            kv::Log::write("Offline");
            if (online) kv::Log::write("No Internet Connection.");
        } else {
            kv::Log::write("Connected");
        }
        // The wait begins only after the reply has come, so requests never overlap and a slow
        // answer lengthens the round.
        co_await kv::seconds(period);
    }
}

}  // namespace korvane
