#pragma once
#include <cstdio>
#include <mutex>
#include <string_view>

namespace korvane::server {

// One line per request: time, address, method, path, status, body bytes, milliseconds taken. Never a
// form field, a query or a header: names, e-mail addresses and secrets stay out of the log.
class RequestLog {
public:
    explicit RequestLog(std::FILE* out) : out_(out) {}
    void request(std::string_view address, std::string_view method, std::string_view target, int status,
                 size_t bytes, double milliseconds);
    void line(std::string_view text);
    void flush();

private:
    std::FILE* out_;
    std::mutex mutex_;
};

// Printable ASCII only, at most `max` characters: a hostile path cannot forge log lines.
std::string cleanForLog(std::string_view text, size_t max);

}  // namespace korvane::server
