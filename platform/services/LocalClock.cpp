/*
 * Reads the time from a replaceable source and adds a shift shared by the whole process.
 */
#include "platform/services/LocalClock.hpp"

namespace kv {

namespace {
std::chrono::seconds g_shift{0};
std::function<LocalClock::time_point()> g_source;
}  // namespace

LocalClock::time_point LocalClock::now() {
    // The shift applies to a custom source too: 10:00:00 shifted by 90 reads 10:01:30.
    return (g_source ? g_source() : std::chrono::system_clock::now()) + g_shift;
}
void LocalClock::shift(std::chrono::seconds by) { g_shift += by; }
std::chrono::seconds LocalClock::shifted() { return g_shift; }
void LocalClock::setSource(std::function<time_point()> source) { g_source = std::move(source); }
void LocalClock::reset() {
    g_shift = std::chrono::seconds(0);
    g_source = nullptr;
}

}  // namespace kv
