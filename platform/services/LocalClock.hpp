#pragma once
#include <chrono>
#include <functional>

namespace kv {

// The device's local date and time, as the reward chests read it. It can be moved by a number of
// seconds (the command line's --clock-shift does, to try a wait without waiting), and tests give
// it a source of their own so that a countdown steps exactly.
class LocalClock {
public:
    using time_point = std::chrono::system_clock::time_point;

    static time_point now();
    static void shift(std::chrono::seconds by);  // adds to any shift already made
    static std::chrono::seconds shifted();
    // Null: the system clock.
    static void setSource(std::function<time_point()> source);
    static void reset();  // the system clock, unshifted
};

}  // namespace kv
