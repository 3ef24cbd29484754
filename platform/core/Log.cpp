#include "platform/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace kv {
namespace {
constexpr size_t kKeptLines = 2000;
// Room every kept line has from the start: the game's lines are shorter, so writing one in a
// frame reuses its slot's room. A longer line grows its slot once.
constexpr size_t kLineRoom = 64;
struct Ring {
    std::vector<std::string> lines;
    size_t first = 0, count = 0;
    Ring() : lines(kKeptLines) {
        for (std::string& l : lines) l.reserve(kLineRoom);
    }
};
Ring& store() {
    static Ring ring;
    return ring;
}
// Made as the program loads, so the first line written in a frame finds its room already there.
[[maybe_unused]] const bool g_made = (store(), true);
bool g_echo = false;
// Start-up writes from a worker while the window opens.
std::mutex g_writing;
}  // namespace

void Log::write(std::string_view line) {
    std::lock_guard lock(g_writing);
    Ring& r = store();
    if (r.count == kKeptLines) {
        r.lines[r.first].assign(line);
        r.first = (r.first + 1) % kKeptLines;
    } else {
        r.lines[(r.first + r.count) % kKeptLines].assign(line);
        ++r.count;
    }
    if (g_echo) std::fprintf(stderr, "[korvane] %.*s\n", int(line.size()), line.data());
}

LogLines Log::lines() {
    const Ring& r = store();
    return {r.lines, r.first, r.count};
}

bool Log::contains(std::string_view needle) {
    for (const auto& l : lines())
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    std::lock_guard lock(g_writing);
    Ring& r = store();
    r.first = r.count = 0;
}
void Log::setEcho(bool echo) { g_echo = echo; }

}  // namespace kv
