// Steady frames of the run scene allocate nothing in the game's own code. This program counts
// every operator new, which is what C++ code allocates through; it is its own test program so the
// counter touches no other test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>

#include "app/Game.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/world/GroundManager.hpp"
#include "game/world/SpawnItems.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {
using namespace korvane;

// The real run scene, headless, at a fixed seed and dt, with everything that builds new things as
// the run goes (the track ahead, enemies, items) switched off: what is left is the frame itself.
struct QuietRun {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("korvane-alloc-" + std::to_string(::getpid()));
    std::unique_ptr<Game> game;

    explicit QuietRun(int firstLevel) {
        std::filesystem::remove_all(dir);
        Options o;
        o.headless = true;
        o.seed = 4;
        o.scene = "GamePlay";
        o.dataDir = dir.string();
        o.sets = {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", std::to_string(firstLevel)}};
        game = std::make_unique<Game>(o);
        std::string error;
        EXPECT_TRUE(game->setUp(error)) << error;
        kv::Engine& e = game->engine();
        for (kv::GameObject* obj : e.objects()) {
            if (auto* g = obj->getComponent<GroundManager>()) g->enabled = false;
            if (auto* s = obj->getComponent<EnemySpawn>()) s->enabled = false;
            if (auto* s = obj->getComponent<SpawnItems>()) s->enabled = false;
        }
    }
    ~QuietRun() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->step(1.0f / 60);
    }
};
}  // namespace

TEST(FrameAllocations, SteadyRunFramesAllocateNothing) {
    for (int level : {1, 20}) {
        QuietRun run(level);
        run.frames(90);  // the start, the first dust and the pools that hold it
        const long before = korvane::allocations::count();
        run.frames(120);
        EXPECT_EQ(korvane::allocations::count() - before, 0) << "level " << level;
        const PlayerMotor* robot = run.game->engine().findComponentIncludingInactive<PlayerMotor>();
        ASSERT_TRUE(robot);
        EXPECT_FALSE(robot->died) << "level " << level << ": the frames counted were a run, not a death";
        EXPECT_GT(robot->transform().position().z, 20.0f) << "level " << level << ": the robot ran";
    }
}
