#pragma once
#include <array>
#include <string_view>

#include "platform/net/HttpClient.hpp"

namespace korvane::online {

enum class Endpoint { List, Insert, Update, AnyUpdate, Probe, Count };
std::string_view endpointName(Endpoint e);

// What the game sent to its server and what failed, by endpoint, for the dump. An update's reply
// is never awaited, so its failure is counted when a later look finds it done.
struct OnlineTraffic {
    std::array<int, size_t(Endpoint::Count)> sent{}, failed{};

    kv::HttpHandle track(Endpoint e, kv::HttpHandle request);
    void settle();  // counts the failures of the requests that finished since the last look
    static OnlineTraffic& current();

private:
    struct Pending {
        Endpoint endpoint;
        kv::HttpHandle request;
    };
    std::vector<Pending> pending_;
};

}  // namespace korvane::online
