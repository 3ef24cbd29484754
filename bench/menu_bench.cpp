// Steady frames of the menu (the roster's robot turning, the home screen refreshing from the
// store), headless and in the window: the time of a frame and the game's heap allocations in it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/Game.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {
void MenuFrame(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (xvfb-run)");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "korvane-menu-bench";
    std::filesystem::remove_all(dir);
    korvane::Options o;
    o.headless = !window;
    o.mute = true;
    o.uncapped = true;
    o.scene = "GameMenu";
    o.dataDir = dir.string();
    o.sets = {{"PlayTutorial", "2"}, {"LAST_LEVEL", "17"}, {"COINS", "5000"}};
    {
        korvane::Game game(o);
        std::string error;
        if (!game.setUp(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 120; ++i) game.step(1.0f / 60);
        const long news = korvane::allocations::count();
        long frames = 0;
        for (auto _ : state) {
            game.step(1.0f / 60);
            ++frames;
        }
        state.counters["new_per_frame"] = double(korvane::allocations::count() - news) / double(std::max(frames, 1L));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(MenuFrame)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
