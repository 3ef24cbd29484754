#include "tests/support/AllocationCounter.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
std::atomic<long> g_news{0}, g_bytes{0};
std::atomic<bool> g_tracing{false};
thread_local bool t_inTrace = false;  // backtrace() may allocate the first time it runs

void writeTrace(std::size_t n) {
    t_inTrace = true;
    char line[64];
    const int len = std::snprintf(line, sizeof line, "operator new(%zu) from:\n", n);
    if (len > 0) (void)!::write(STDERR_FILENO, line, size_t(len));
    void* frames[32];
    const int depth = ::backtrace(frames, 32);
    ::backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_inTrace = false;
}
}  // namespace

namespace korvane::allocations {
long count() { return g_news.load(std::memory_order_relaxed); }
long bytes() { return g_bytes.load(std::memory_order_relaxed); }
void trace(bool on) {
    if (on) {
        // Loads what backtrace() needs before anything is traced.
        void* warm[1];
        t_inTrace = true;
        ::backtrace(warm, 1);
        t_inTrace = false;
    }
    g_tracing.store(on, std::memory_order_relaxed);
}
}  // namespace korvane::allocations

void* operator new(std::size_t n) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(long(n), std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed) && !t_inTrace) writeTrace(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// A replaced operator new takes its memory from malloc, so free is its true partner here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
