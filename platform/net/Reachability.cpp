/*
 * Answers whether the device has a network by looking through its interfaces, unless a
 * process-wide override has been set, which wins without asking the system.
 */
#include "platform/net/Reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>

#include <optional>

namespace kv {

namespace {
std::optional<NetworkReachability> g_override;
}

NetworkReachability internetReachability() {
    if (g_override) return *g_override;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    // Stops at the first interface that passes; entries can come without an address, and those do
    // not count.
    for (ifaddrs* i = list; i && !found; i = i->ifa_next)
        found = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void setReachabilityOverride(NetworkReachability value) { g_override = value; }
void clearReachabilityOverride() { g_override.reset(); }

}  // namespace kv
