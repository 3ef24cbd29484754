#include "tests/support/AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_news{0}, g_bytes{0};
}

namespace korvane::allocations {
long count() { return g_news.load(std::memory_order_relaxed); }
long bytes() { return g_bytes.load(std::memory_order_relaxed); }
}  // namespace korvane::allocations

void* operator new(std::size_t n) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(long(n), std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// A replaced operator new takes its memory from malloc, so free is its true partner here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
