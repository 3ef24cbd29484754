/*
 * Builds each entry as text first and takes the mutex for the write to the shared stream, so
 * entries from several threads never interleave and formatting holds nobody up. A null stream
 * switches logging off. Request entries may sit in the stream's buffer until a flush, while a
 * free-form line is flushed at once.
 */
#include "server/RequestLog.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <string>

#include "server/Leaderboard.hpp"

namespace korvane::server {

std::string cleanForLog(std::string_view text, size_t max) {
    std::string out;
    // Bytes are read as unsigned so that those from 0x80 up fail the upper bound. A space becomes
    // '?' too, because spaces separate the fields of an entry.
    for (const unsigned char c : text.substr(0, max)) out.push_back(c >= 0x21 && c < 0x7F ? char(c) : '?');
    if (text.size() > max) out += "...";
    return out;
}

void RequestLog::request(std::string_view address, std::string_view method, std::string_view target, int status,
                         size_t bytes, double milliseconds) {
    if (!out_) return;
    const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const std::string text = fmt::format("{:%Y-%m-%dT%H:%M:%S}Z {} {} {} {} {} {:.2f}ms\n", now, address,
                                         cleanForLog(method, 16), cleanForLog(pathOf(target), 64), status, bytes,
                                         milliseconds);
    std::lock_guard lock(mutex_);
    std::fwrite(text.data(), 1, text.size(), out_);
}

void RequestLog::line(std::string_view text) {
    if (!out_) return;
    std::lock_guard lock(mutex_);
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void RequestLog::flush() {
    if (!out_) return;
    std::lock_guard lock(mutex_);
    std::fflush(out_);
}

}  // namespace korvane::server
