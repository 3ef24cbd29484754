// Heap allocations per steady frame of the run, headless and in the window: the game's own
// (operator new, which is what C++ code allocates through) and every malloc in the process (the
// GL driver, SDL and the C libraries allocate there directly), so the driver's share is seen apart.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/Game.hpp"
#include "tests/support/AllocationCounter.hpp"

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}

namespace {
std::atomic<long> g_mallocs{0};
}

extern "C" void* malloc(size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}

namespace {
void runFrames(benchmark::State& state, bool window) {
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (xvfb-run)");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "korvane-alloc-bench";
    std::filesystem::remove_all(dir);
    korvane::Options o;
    o.headless = !window;
    o.mute = true;
    o.uncapped = true;
    o.seed = 2;
    o.scene = "GamePlay";
    o.dataDir = dir.string();
    o.autoplay = true;
    o.sets = {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", std::to_string(state.range(0))},
              {"Graphic", std::to_string(state.range(1))}};
    {
        korvane::Game game(o);
        std::string error;
        if (!game.setUp(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 180; ++i) game.step(1.0f / 60);
        const long news = korvane::allocations::count(), bytes = korvane::allocations::bytes(), mallocs = g_mallocs;
        long frames = 0;
        for (auto _ : state) {
            game.step(1.0f / 60);
            ++frames;
        }
        const double n = double(std::max(frames, 1L));
        state.counters["new_per_frame"] = double(korvane::allocations::count() - news) / n;
        state.counters["new_bytes_per_frame"] = double(korvane::allocations::bytes() - bytes) / n;
        // Everything else the process allocated: the driver, SDL, SQLite.
        state.counters["other_mallocs_per_frame"] = double((g_mallocs - mallocs) - (korvane::allocations::count() - news)) / n;
    }
    std::filesystem::remove_all(dir);
}

void HeadlessRunAllocations(benchmark::State& state) { runFrames(state, false); }
void WindowRunAllocations(benchmark::State& state) { runFrames(state, true); }
}  // namespace

// Arguments: the first level, the quality level.
BENCHMARK(HeadlessRunAllocations)->Args({1, 2})->Args({20, 2})->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowRunAllocations)->Args({20, 2})->Iterations(300)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
