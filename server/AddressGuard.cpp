#include "server/AddressGuard.hpp"

#include <algorithm>

namespace korvane::server {

bool AddressGuard::openConnection(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (++opened_ % 1024 == 0) {
        const auto now = Clock::now();
        for (auto it = entries_.begin(); it != entries_.end();) forgetIfIdle(it++, now);
    }
    auto [it, fresh] = entries_.try_emplace(address);
    if (fresh) {
        it->second.tokens = limits_.burst;
        it->second.refilled = Clock::now();
    }
    if (limits_.maxConnections > 0 && it->second.connections >= limits_.maxConnections) return false;
    ++it->second.connections;
    return true;
}

void AddressGuard::closeConnection(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(address);
    if (it == entries_.end()) return;
    --it->second.connections;
    forgetIfIdle(it, Clock::now());
}

bool AddressGuard::allowRequest(const std::string& address, Clock::time_point now) {
    if (limits_.requestsPerSecond <= 0) return true;
    std::lock_guard lock(mutex_);
    auto it = entries_.find(address);
    if (it == entries_.end()) return true;  // every request arrives on a counted connection
    Entry& e = it->second;
    const double elapsed = std::chrono::duration<double>(now - e.refilled).count();
    if (elapsed > 0) {
        e.tokens = std::min(limits_.burst, e.tokens + elapsed * limits_.requestsPerSecond);
        e.refilled = now;
    }
    if (e.tokens < 1) return false;
    e.tokens -= 1;
    return true;
}

// An address with no connections left is dropped once its bucket would be full again anyway, so
// the table holds only addresses that are connected or were busy a moment ago.
void AddressGuard::forgetIfIdle(std::unordered_map<std::string, Entry>::iterator it, Clock::time_point now) {
    Entry& e = it->second;
    if (e.connections > 0) return;
    const double elapsed = std::chrono::duration<double>(now - e.refilled).count();
    if (limits_.requestsPerSecond <= 0 || e.tokens + elapsed * limits_.requestsPerSecond >= limits_.burst)
        entries_.erase(it);
}

size_t AddressGuard::trackedAddresses() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace korvane::server
