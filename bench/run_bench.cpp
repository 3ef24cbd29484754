// Frames of a headless run on the full track, with the pilot at levels 1, 12 (limited flight), 20
// and 25 (free flight among the giants). A fixed 6,000 frames (100 s of play) a run: left to run as
// long as it likes, the pilot reaches the end scene, whose empty frames would be timed instead.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Game.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace {
void HeadlessRunFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "korvane-run-bench";
    std::filesystem::remove_all(dir);
    korvane::Options o;
    o.headless = true;
    o.seed = 2;
    o.scene = "GamePlay";
    o.dataDir = dir.string();
    o.autoplay = true;
    o.sets = {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", std::to_string(state.range(0))}};
    korvane::Game game(o);
    std::string error;
    if (!game.setUp(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* world = kv::PhysicsWorld::current();
    for (int i = 0; i < 120; ++i) game.step(1.0f / 60);
    for (auto _ : state) game.step(1.0f / 60);
    if (game.engine().activeScene().name != "GamePlay") {
        state.SkipWithError(("the run left the run scene for " + game.engine().activeScene().name).c_str());
        return;
    }
    state.counters["colliders"] = double(world ? world->colliderCount() : 0);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(dir);
}
BENCHMARK(HeadlessRunFrame)->Arg(1)->Arg(12)->Arg(20)->Arg(25)->Iterations(6000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
