#pragma once
#include <deque>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace kv {

// The diagnostic log: short lines the game writes ("Saved", "EndScene", ...). Kept in memory so
// tests and the headless dump can read them; echoed to stderr only when asked to.
class Log {
public:
    static void write(std::string_view line);
    template <class... Args>
    static void info(fmt::format_string<Args...> f, Args&&... args) {
        write(fmt::format(f, std::forward<Args>(args)...));
    }
    static const std::deque<std::string>& lines();
    static bool contains(std::string_view needle);
    static void clear();
    static void setEcho(bool echo);
};

}  // namespace kv
