// The saved state's costs: a read is paid every frame by several screens, an unchanged write by
// the run controller every frame, a changing write with its sync at each event that earns or spends.
// KORVANE_BENCH_DIR picks the folder of the store file (default: the system's temp folder), so the
// sync can be measured on the disk that matters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/Game.hpp"
#include "game/state/Keys.hpp"
#include "platform/prefs/PrefsStore.hpp"

namespace {

namespace fs = std::filesystem;

fs::path benchFolder() {
    const char* env = std::getenv("KORVANE_BENCH_DIR");
    fs::path base = env && *env ? fs::path(env) : fs::temp_directory_path();
    return base / ("korvane-prefs-bench-" + std::to_string(::getpid()));
}

// A store with every key of the game written once, as after a long play.
struct FilledStore {
    FilledStore() : dir(benchFolder()), store(dir / "prefs.db") {
        for (const auto& k : korvane::allKeys()) {
            switch (k.type) {
                case kv::PrefType::Int: store.setInt(k.name, 7); break;
                case kv::PrefType::Float: store.setFloat(k.name, -10.f); break;
                case kv::PrefType::String: store.setString(k.name, "BuyBack"); break;
            }
        }
    }
    ~FilledStore() {
        store.close();
        fs::remove_all(dir);
    }
    fs::path dir;
    kv::PrefsStore store;
};

void BM_ReadIntHit(benchmark::State& state) {
    FilledStore f;
    for (auto _ : state) benchmark::DoNotOptimize(f.store.getInt("CURRENT_LEVEL"));
}
BENCHMARK(BM_ReadIntHit);

void BM_ReadStringHit(benchmark::State& state) {
    FilledStore f;
    for (auto _ : state) benchmark::DoNotOptimize(f.store.getString("COME_BACK"));
}
BENCHMARK(BM_ReadStringHit);

void BM_ReadAbsent(benchmark::State& state) {
    FilledStore f;
    for (auto _ : state) benchmark::DoNotOptimize(f.store.getInt("NEVER_WRITTEN"));
}
BENCHMARK(BM_ReadAbsent);

void BM_TypedReadThroughCurrent(benchmark::State& state) {
    FilledStore f;
    kv::PrefsStore::setCurrent(&f.store);
    for (auto _ : state) benchmark::DoNotOptimize(korvane::get(korvane::keys::Thunder));
    kv::PrefsStore::setCurrent(nullptr);
}
BENCHMARK(BM_TypedReadThroughCurrent);

void BM_UnchangedWrite(benchmark::State& state) {
    FilledStore f;
    auto before = f.store.diskWrites();
    for (auto _ : state) f.store.setInt("CURRENT_LEVEL", 7);
    if (f.store.diskWrites() != before) state.SkipWithError("an unchanged write reached the file");
}
BENCHMARK(BM_UnchangedWrite);

void BM_ChangingIntWriteWithSync(benchmark::State& state) {
    FilledStore f;
    int coins = 0;
    for (auto _ : state) f.store.setInt("COINS", ++coins);
    state.counters["commits"] = double(f.store.diskWrites());
}
BENCHMARK(BM_ChangingIntWriteWithSync)->Unit(benchmark::kMicrosecond);

void BM_ChangingStringWriteWithSync(benchmark::State& state) {
    FilledStore f;
    long long ticks = 18000000000;
    for (auto _ : state) f.store.setString("TimeRun", std::to_string(--ticks));
}
BENCHMARK(BM_ChangingStringWriteWithSync)->Unit(benchmark::kMicrosecond);

// Another program sits inside a write transaction on the store for the whole run: a headless run
// of 3000 frames with two restarts must not feel it. The worst frame is what a player would see;
// the argument 0 runs the same without the lock, for comparison.
void BM_RunWhileAnotherProgramHoldsTheWriteLock(benchmark::State& state) {
    const bool locked = state.range(0) != 0;
    const fs::path dir = benchFolder();
    fs::remove_all(dir);
    korvane::Options o;
    o.headless = true;
    o.seed = 1;
    o.dataDir = dir.string();
    for (long frame : {1000L, 2000L}) o.presses.push_back({"RestartLevel", frame, frame});
    // Introductions already seen, so nothing holds the run in slow motion waiting for a button.
    for (const auto& k : korvane::allKeys())
        if (std::string_view(k.name).starts_with("SHOW_NOTIF_")) o.sets.emplace_back(k.name, "3");
    for (auto _ : state) {
        { kv::PrefsStore made(dir / "prefs.sqlite"); made.setInt("COINS", 50); }
        sqlite3* holder = nullptr;
        sqlite3_open((dir / "prefs.sqlite").c_str(), &holder);
        if (locked && sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("cannot take the write lock");
        double worstMs = 0;
        int worstFrame = 0;
        const auto start = std::chrono::steady_clock::now();
        {
            korvane::Game game(o);
            std::string error;
            if (!game.setUp(error)) state.SkipWithError(error.c_str());
            for (int f = 0; f < 3000; ++f) {
                const auto t0 = std::chrono::steady_clock::now();
                game.step(1.0f / 60);
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                if (ms > worstMs) worstMs = ms, worstFrame = f + 1;
            }
            if (locked) sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
        }
        state.counters["worstFrameMs"] = worstMs;
        state.counters["worstFrame"] = worstFrame;
        state.counters["runMs"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        sqlite3_close(holder);
        fs::remove_all(dir);
    }
}
BENCHMARK(BM_RunWhileAnotherProgramHoldsTheWriteLock)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
