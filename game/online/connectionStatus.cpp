#include "game/online/connectionStatus.hpp"

#include "game/online/ServerCalls.hpp"
#include "platform/core/Log.hpp"

namespace korvane {

void connectionStatus::start() {
    if (address.empty()) address = online::OnlineSettings::current().probe();
    startRoutine(probeLoop());
}

kv::Routine connectionStatus::probeLoop() {
    for (;;) {
        const kv::HttpHandle probe = online::requestProbe(address);
        co_await kv::completion(probe);
        if (probe->result().failed) {
            kv::Log::write("Offline");
            if (online) kv::Log::write("No Internet Connection.");
        } else {
            kv::Log::write("Connected");
        }
        co_await kv::seconds(period);
    }
}

}  // namespace korvane
