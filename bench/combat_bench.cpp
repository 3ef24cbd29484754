// Frames of a headless run in the thick of the fight: a level's whole schedule of enemies (the
// first argument; 25 is the goal's case), the fire button held, with the pilot or without (the second). The robot keeps its shield up and its wings on, and a robot that falls
// anyway (a sword that beats the shield) is stood up again at once, so the fight goes on for as
// long as the benchmark runs; the revivals are counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/Game.hpp"
#include "game/player/BulletDestroy.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/world/BirdMotor.hpp"
#include "game/world/CloudMotor.hpp"
#include "game/world/Diamond.hpp"
#include "game/world/EnemyHitPoints.hpp"
#include "game/world/Helthbar.hpp"
#include "game/world/ItemThunder.hpp"
#include "game/world/PassedRemover.hpp"
#include "game/world/ShieldItemMotor.hpp"
#include "game/world/SpeedItemMotor.hpp"
#include "game/world/wingsItem.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {
using namespace korvane;

// Enemies and hazards, projectiles and pick-ups alive in the scene.
struct Live {
    int enemies = 0, projectiles = 0, items = 0;
    int total() const { return enemies + projectiles + items; }
};
Live countLive(const kv::Engine& e) {
    Live n;
    for (const kv::GameObject* o : e.objects()) {
        if (!o->activeInHierarchy()) continue;
        if (o->getComponent<EnemyHitPoints>() || o->getComponent<BirdMotor>() || o->getComponent<CloudMotor>() ||
            o->getComponent<PassedRemover>())
            ++n.enemies;
        else if (o->getComponent<BulletDestroy>())
            ++n.projectiles;
        else if (o->getComponent<ShieldItemMotor>() || o->getComponent<SpeedItemMotor>() || o->getComponent<wingsItem>() ||
                 o->getComponent<ItemThunder>() || o->getComponent<Helthbar>() || o->getComponent<Diamond>())
            ++n.items;
    }
    return n;
}

void Fight(benchmark::State& state) {
    const int level = int(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "korvane-combat-bench";
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = true;
    o.seed = 3;
    o.dataDir = dir.string();
    o.autoplay = state.range(1) != 0;  // the pilot's look-ahead is a cost of its own
    o.sets = {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", std::to_string(level)}, {"Robot1Level", "2"}};
    for (const KeyInfo& k : allKeys())
        if (k.name.starts_with("SHOW_NOTIF_")) o.sets.emplace_back(std::string(k.name), "3");
    o.presses.push_back({"Space", 1, kMaxFrames});
    Game game(o);
    std::string error;
    if (!game.setUp(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlayerMotor* robot = game.engine().findComponentIncludingInactive<PlayerMotor>();
    long revivals = 0;
    auto step = [&] {
        robot->shieldActive = true;
        robot->timeShield = 5;
        robot->FlySkillItem = true;
        robot->itemFlyTimer = 5;
        if (GameManager* gm = GameManager::instance) gm->distanceToNextLevel = 1e9f;  // this level for good
        game.step(1.0f / 60);
        if (!robot->died) return;
        ++revivals;
        robot->died = false;
        robot->attackFly = false;
        robot->moveVector.y = 0;
        const glm::vec3 at = robot->transform().position();
        robot->transform().setPosition({0, 3, at.z});
        robot->gameObject().setActive(true);
        if (GameManager* gm = GameManager::instance) {
            gm->timeDeadEffect = 0;
            gm->timerComeback = false;
        }
    };
    // Long enough for every kind's timer to have come round and the pools to have grown.
    for (int i = 0; i < 60 * 40; ++i) step();
    Live least = countLive(game.engine()), most = least;
    const long before = korvane::allocations::count();
    const char* trace = std::getenv("KORVANE_ALLOC_TRACE");  // =1: the stack of each allocation counted
    korvane::allocations::trace(trace && *trace == '1');
    long frames = 0, counting = 0;  // the benchmark's own counting of the live is not the game's
    for (auto _ : state) {
        step();
        if (++frames % 600 == 0) {
            state.PauseTiming();
            const long n0 = korvane::allocations::count();
            const Live now = countLive(game.engine());
            if (now.total() < least.total()) least = now;
            if (now.total() > most.total()) most = now;
            counting += korvane::allocations::count() - n0;
            state.ResumeTiming();
        }
    }
    korvane::allocations::trace(false);
    // Read before the counters' map takes its first entries.
    const long allocated = korvane::allocations::count() - before - counting;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = double(allocated) / double(std::max<long>(1, frames));
    state.counters["live_min"] = least.total();
    state.counters["live_max"] = most.total();
    state.counters["enemies"] = countLive(game.engine()).enemies;
    state.counters["revivals"] = double(revivals);
    std::filesystem::remove_all(dir);
}
BENCHMARK(Fight)->Args({1, 1})->Args({12, 1})->Args({25, 1})->Args({25, 0})->Unit(benchmark::kMicrosecond)->MinTime(3.0);
// The fight without the pilot for a set number of frames, so two builds' instruction counts
// (valgrind --tool=callgrind --toggle-collect='kv::Engine::frame*') compare the same frames:
// --benchmark_filter=FixedFrames.
BENCHMARK(Fight)->Name("FixedFrames")->Args({25, 0})->Iterations(6000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
