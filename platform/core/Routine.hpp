#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace kv {

using RoutineId = uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
    enum Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until } kind = None;
    double until = 0;        // game or real time at which it may go on
    uint64_t sinceFrame = 0; // never resumes in the frame it suspended in (except EndOfFrame)
    bool (*poll)(void*) = nullptr;  // Until: resumes when poll(pollData) is true
    void* pollData = nullptr;
};

// A timed routine: a C++20 coroutine that a component starts and the engine resumes.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace detail {
uint64_t currentFrame();
double currentGameTime();
double currentRealTime();

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        wait.sinceFrame = currentFrame();
        h.promise().wait = wait;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::NextFrame}}; }
inline detail::WaitAwaiter seconds(double s) {
    return {{RoutineWait::GameSeconds, detail::currentGameTime() + s}};
}
inline detail::WaitAwaiter realtime(double s) {
    return {{RoutineWait::RealSeconds, detail::currentRealTime() + s}};
}
inline detail::WaitAwaiter endOfFrame() { return {{RoutineWait::EndOfFrame}}; }
// Resumes on the first frame at which poll(data) answers true (used for network requests).
inline detail::WaitAwaiter until(bool (*poll)(void*), void* data) {
    RoutineWait w{RoutineWait::Until};
    w.poll = poll;
    w.pollData = data;
    return {w};
}

}  // namespace kv
