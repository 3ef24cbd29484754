// Steady frames of the run scene allocate nothing in the game's own code. This program counts
// every operator new, which is what C++ code allocates through; it is its own test program so the
// counter touches no other test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <utility>
#include <unistd.h>

#include "app/Game.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/world/EnemyHitPoints.hpp"
#include "game/world/WorldClone.hpp"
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

namespace {
// The run scene at level 25 with the whole schedule of enemies and items coming and the track laid
// tile by tile as the robot goes, fire held. The introductions are already seen, and the robot
// keeps its shield and wings so the fight goes on for the whole count.
struct Fight {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("korvane-alloc-fight-" + std::to_string(::getpid()));
    std::unique_ptr<Game> game;
    PlayerMotor* robot = nullptr;
    GroundManager* ground = nullptr;
    int enemiesSeen = 0;

    Fight() {
        std::filesystem::remove_all(dir);
        Options o;
        o.headless = true;
        o.seed = 3;
        o.scene = "GamePlay";
        o.dataDir = dir.string();
        o.sets = {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", "25"}};
        for (const KeyInfo& k : allKeys())
            if (k.name.starts_with("SHOW_NOTIF_")) o.sets.emplace_back(std::string(k.name), "3");
        o.presses.push_back({"Space", 1, 1000000});
        game = std::make_unique<Game>(o);
        std::string error;
        EXPECT_TRUE(game->setUp(error)) << error;
        kv::Engine& e = game->engine();
        ground = e.findComponentIncludingInactive<GroundManager>();
        robot = e.findComponentIncludingInactive<PlayerMotor>();
    }
    ~Fight() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (robot) {
                robot->shieldActive = true;
                robot->timeShield = 5;
                robot->FlySkillItem = true;
                robot->itemFlyTimer = 5;
                robot->speed = robot->currentSpeed;  // wings that never end would keep a cloud's slowdown for good
            }
            if (GameManager* gm = GameManager::instance) gm->distanceToNextLevel = 1e9f;
            game->step(1.0f / 60);
            int live = 0;
            for (const kv::GameObject* obj : game->engine().objects())
                if (obj->activeInHierarchy() && obj->getComponent<EnemyHitPoints>()) ++live;
            enemiesSeen = std::max(enemiesSeen, live);
        }
    }
    // Clones and tiles made so far: a pool growing to what the fight needs.
    size_t built() const { return ClonePools::current()->builtCount() + (ground ? ground->tilePool().built() : 0); }
};
}  // namespace

// A pool still growing to what the fight needs builds a clone or a tile now and then, which starts
// in the frame after; every other frame must allocate nothing, and nearly all of them are such
// frames, tiles laid again among them.
TEST(FrameAllocations, SteadyFightFramesAllocateNothing) {
    Fight fight;
    ASSERT_TRUE(fight.robot);
    ASSERT_TRUE(fight.ground);
    ASSERT_TRUE(ClonePools::current());
    fight.frames(60 * 60);  // every kind's timer has come round
    fight.enemiesSeen = 0;
    int quiet = 0, allocatingQuiet = 0;
    long allocations = 0;
    size_t built = fight.built();
    const float trackFrom = fight.ground->spawnZ;
    const size_t tilesBefore = fight.ground->tilePool().built();
    bool grew = false;
    for (int i = 0; i < 60 * 20; ++i) {
        const long before = korvane::allocations::count();
        fight.frames(1);
        const bool grewBefore = std::exchange(grew, fight.built() != built);
        built = fight.built();
        if (grew || grewBefore) continue;
        ++quiet;
        if (const long n = korvane::allocations::count() - before; n > 0) {
            ++allocatingQuiet;
            allocations += n;
        }
    }
    EXPECT_EQ(allocatingQuiet, 0) << allocations << " allocations in frames where no pool grew";
    EXPECT_GE(quiet, 60 * 19) << "frames where a pool grew";
    EXPECT_FALSE(fight.robot->died) << "the frames counted were a fight, not a death";
    EXPECT_GE(fight.enemiesSeen, 10) << "enemies were there to fight";
    const float laid = (fight.ground->spawnZ - trackFrom) / fight.ground->tileLength;
    const size_t newTiles = fight.ground->tilePool().built() - tilesBefore;
    EXPECT_GE(laid - float(newTiles), 3.0f) << laid << " tiles laid, " << newTiles << " of them built: tiles were laid again";
}
