#pragma once

namespace kv {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

// Whether the device has a network at all: on a desktop, an interface other than loopback that is
// up and has an address. It says nothing about whether a server answers.
NetworkReachability internetReachability();

// Tests and the command line can fix the answer; `clearReachabilityOverride` goes back to asking the device.
void setReachabilityOverride(NetworkReachability value);
void clearReachabilityOverride();

}  // namespace kv
