#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace korvane::server {

// Per-address fairness: at most so many open connections, and a request rate kept by a token
// bucket, so one noisy or hostile address cannot crowd out the others.
class AddressGuard {
public:
    struct Limits {
        int maxConnections = 64;        // per address; 0: no limit
        double requestsPerSecond = 50;  // per address; 0: no limit
        double burst = 100;
    };
    using Clock = std::chrono::steady_clock;

    explicit AddressGuard(Limits limits) : limits_(limits) {}

    bool openConnection(const std::string& address);  // false: too many from there already
    void closeConnection(const std::string& address);
    bool allowRequest(const std::string& address, Clock::time_point now = Clock::now());
    size_t trackedAddresses() const;

private:
    struct Entry {
        int connections = 0;
        double tokens = 0;
        Clock::time_point refilled{};
    };
    void forgetIfIdle(std::unordered_map<std::string, Entry>::iterator it, Clock::time_point now);

    Limits limits_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    unsigned long opened_ = 0;
};

}  // namespace korvane::server
