// Heap allocations per steady frame of the run, headless and in the window: the game's own
// (operator new, which is what C++ code allocates through) and every malloc in the process (the
// GL driver, SDL and the C libraries allocate there directly), so the driver's share is seen apart.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/Game.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/world/GroundManager.hpp"
#include "game/world/SpawnItems.hpp"
#include "game/world/WorldClone.hpp"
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
// A run of the run scene from `level`, seeded, muted, its saved state in `dir`.
korvane::Options runAt(const std::filesystem::path& dir, long level, unsigned seed) {
    korvane::Options o;
    o.headless = true;
    o.mute = true;
    o.seed = seed;
    o.scene = "GamePlay";
    o.dataDir = dir.string();
    o.sets = {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", std::to_string(level)}};
    return o;
}

// The run's pools build each clone when first needed, as before they built ahead.
void noClonesAhead(kv::Engine& e) {
    for (kv::GameObject* obj : e.objects())
        if (auto* p = obj->getComponent<korvane::ClonePools>()) p->sizes = nullptr;
}

// KORVANE_ALLOC_TRACE=1 writes the call stack of every allocation counted to stderr.
void traceIfAsked() {
    const char* trace = std::getenv("KORVANE_ALLOC_TRACE");
    korvane::allocations::trace(trace && *trace == '1');
}

void runFrames(benchmark::State& state, bool window) {
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (xvfb-run)");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "korvane-alloc-bench";
    std::filesystem::remove_all(dir);
    korvane::Options o = runAt(dir, state.range(0), 2);
    o.headless = !window;
    o.uncapped = true;
    o.autoplay = true;
    o.sets.emplace_back("Graphic", std::to_string(state.range(1)));
    {
        korvane::Game game(o);
        std::string error;
        if (!game.setUp(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 180; ++i) game.step(1.0f / 60);
        const long news = korvane::allocations::count(), bytes = korvane::allocations::bytes(), mallocs = g_mallocs;
        traceIfAsked();
        long frames = 0;
        for (auto _ : state) {
            game.step(1.0f / 60);
            ++frames;
        }
        korvane::allocations::trace(false);
        // Read before the counters' map takes its first entries.
        const long counted = korvane::allocations::count() - news, countedBytes = korvane::allocations::bytes() - bytes,
                   allMallocs = g_mallocs - mallocs;
        const double n = double(std::max(frames, 1L));
        state.counters["new_per_frame"] = double(counted) / n;
        state.counters["new_bytes_per_frame"] = double(countedBytes) / n;
        // Everything else the process allocated: the driver, SDL, SQLite.
        state.counters["other_mallocs_per_frame"] = double(allMallocs - counted) / n;
    }
    std::filesystem::remove_all(dir);
}

// The run without the pilot (which allocates on its own), at one level for good: the robot keeps
// its shield and wings, so it flies the track for as long as the benchmark runs while the track is
// laid tile by tile, and the spawner sends the level's enemies and items or is switched off.
// Counted after a minute of warm-up, in which the pools grow to what the level needs.
void steadyFrames(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "korvane-alloc-bench-steady";
    std::filesystem::remove_all(dir);
    korvane::Options o = runAt(dir, state.range(0), 3);
    for (const korvane::KeyInfo& k : korvane::allKeys())
        if (k.name.starts_with("SHOW_NOTIF_")) o.sets.emplace_back(std::string(k.name), "3");
    const bool spawning = state.range(1) != 0;
    const bool ahead = state.range(2) != 0;
    {
        korvane::Game game(o);
        std::string error;
        if (!game.setUp(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        kv::Engine& e = game.engine();
        auto* robot = e.findComponentIncludingInactive<korvane::PlayerMotor>();
        auto* ground = e.findComponentIncludingInactive<korvane::GroundManager>();
        for (kv::GameObject* obj : e.objects()) {
            if (auto* s = obj->getComponent<korvane::EnemySpawn>()) s->enabled = spawning;
            if (auto* s = obj->getComponent<korvane::SpawnItems>()) s->enabled = spawning;
        }
        if (!ahead) noClonesAhead(e);
        auto step = [&] {
            robot->shieldActive = true;
            robot->timeShield = 5;
            robot->FlySkillItem = true;
            robot->itemFlyTimer = 5;
            robot->speed = robot->currentSpeed;  // wings that never end would keep a cloud's slowdown for good
            if (korvane::GameManager* gm = korvane::GameManager::instance) gm->distanceToNextLevel = 1e9f;
            game.step(1.0f / 60);
        };
        for (int i = 0; i < 60 * 60; ++i) step();
        auto built = [&] {
            const korvane::ClonePools* pools = korvane::ClonePools::current();
            return (pools ? pools->builtCount() : 0) + (ground ? ground->tilePool().built() : 0);
        };
        const long news = korvane::allocations::count(), bytes = korvane::allocations::bytes();
        const size_t builtBefore = built();
        traceIfAsked();
        const float trackBefore = ground ? ground->spawnZ : 0;
        long frames = 0, allocatingFrames = 0;
        for (auto _ : state) {
            const long before = korvane::allocations::count();
            step();
            ++frames;
            allocatingFrames += korvane::allocations::count() != before;
        }
        korvane::allocations::trace(false);
        // Read before the counters' map takes its first entries.
        const long counted = korvane::allocations::count() - news, countedBytes = korvane::allocations::bytes() - bytes;
        const double n = double(std::max(frames, 1L));
        state.counters["new_per_frame"] = double(counted) / n;
        state.counters["new_bytes_per_frame"] = double(countedBytes) / n;
        state.counters["allocating_frames"] = double(allocatingFrames);
        state.counters["built"] = double(built() - builtBefore);  // clones and tiles the pools still made
        state.counters["tiles_laid"] = ground ? double((ground->spawnZ - trackBefore) / ground->tileLength) : 0;
        state.counters["died"] = robot->died;
    }
    std::filesystem::remove_all(dir);
}

// What the run's start costs, with the pools building their clones ahead (1) or not (0): the
// scene loaded and its first frame (where the pools build), timed, with the heap it took.
void runStart(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "korvane-alloc-bench-start";
    const korvane::Options o = runAt(dir, 25, 3);
    const bool ahead = state.range(0) != 0;
    long news = 0, bytes = 0;
    size_t waiting = 0, objects = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        const auto t0 = std::chrono::steady_clock::now();
        const long n0 = korvane::allocations::count(), b0 = korvane::allocations::bytes();
        korvane::Game game(o);
        std::string error;
        if (!game.setUp(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (!ahead) noClonesAhead(game.engine());
        game.step(1.0f / 60);
        news = korvane::allocations::count() - n0;
        bytes = korvane::allocations::bytes() - b0;
        const korvane::ClonePools* pools = korvane::ClonePools::current();
        waiting = pools ? pools->waitingCount() : 0;
        objects = game.engine().objectCount();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["news"] = double(news);
    state.counters["new_kbytes"] = double(bytes) / 1024;
    state.counters["clones_ahead"] = double(waiting);
    state.counters["objects"] = double(objects);
    std::filesystem::remove_all(dir);
}

void HeadlessRunAllocations(benchmark::State& state) { runFrames(state, false); }
void RunStart(benchmark::State& state) { runStart(state); }
void HeadlessSteadyAllocations(benchmark::State& state) { steadyFrames(state); }
void WindowRunAllocations(benchmark::State& state) { runFrames(state, true); }
}  // namespace

// Arguments: the first level, the quality level.
BENCHMARK(HeadlessRunAllocations)->Args({1, 2})->Args({20, 2})->Iterations(3000)->Unit(benchmark::kMicrosecond);
// Arguments: the level, the spawner on (1) or off (0), the clones built when the run starts (1) or
// only when first needed (0); a minute of warm-up, then two minutes counted.
BENCHMARK(HeadlessSteadyAllocations)
    ->ArgsProduct({{1, 12, 25}, {0, 1}, {1}})
    ->Args({1, 1, 0})
    ->Args({12, 1, 0})
    ->Args({25, 1, 0})
    ->Iterations(60 * 120)
    ->Unit(benchmark::kMicrosecond);
// Argument: the pools build their clones ahead (1) or not (0).
BENCHMARK(RunStart)->Arg(0)->Arg(1)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WindowRunAllocations)->Args({20, 2})->Iterations(300)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
