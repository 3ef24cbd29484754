/*
 * Keeps the latest 2000 log lines in one deque shared by the whole program, and copies each new
 * line to stderr while echo is on.
 */
#include "platform/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace kv {
namespace {
constexpr size_t kKeptLines = 2000;
std::deque<std::string>& store() {
    static std::deque<std::string> lines;
    return lines;
}
bool g_echo = false;
// Start-up writes from a worker while the window opens.
std::mutex g_writing;
}  // namespace

void Log::write(std::string_view line) {
    std::lock_guard lock(g_writing);
    auto& s = store();
    // Dropping the oldest line first keeps the size at 2000 at most.
    if (s.size() == kKeptLines) s.pop_front();
    s.emplace_back(line);
    // A string_view need not end in a zero byte, so its length is passed along for %.*s, which
    // takes an int.
    if (g_echo) std::fprintf(stderr, "[korvane] %.*s\n", int(line.size()), line.data());
}

const std::deque<std::string>& Log::lines() { return store(); }

bool Log::contains(std::string_view needle) {
    for (const auto& l : store())
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

void Log::clear() { store().clear(); }
void Log::setEcho(bool echo) { g_echo = echo; }

}  // namespace kv
