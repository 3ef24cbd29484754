/*
 * Counts the requests sent and failed for each endpoint.
 */
#include "game/online/OnlineTraffic.hpp"

#include <algorithm>

namespace korvane::online {

std::string_view endpointName(Endpoint e) {
    // The order must match the Endpoint values, which index this table.
    static constexpr std::string_view names[] = {"list", "insert", "update", "any_update", "probe"};
    return names[size_t(e)];
}

kv::HttpHandle OnlineTraffic::track(Endpoint e, kv::HttpHandle request) {
    settle();
    ++sent[size_t(e)];
    pending_.push_back({e, request});
    return request;
}

void OnlineTraffic::settle() {
    // A finished request leaves the list as it is counted, so each failure counts once; unfinished
    // ones wait for a later call.
    std::erase_if(pending_, [this](const Pending& p) {
        if (!p.request->done()) return false;
        if (p.request->result().failed) ++failed[size_t(p.endpoint)];
        return true;
    });
}

OnlineTraffic& OnlineTraffic::current() {
    static OnlineTraffic traffic;
    return traffic;
}

}  // namespace korvane::online
