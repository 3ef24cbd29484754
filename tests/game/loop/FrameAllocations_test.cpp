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
#include "game/common/Burst.hpp"
#include "game/player/BulletDestroy.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/world/BirdMotor.hpp"
#include "game/world/CloudMotor.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/EnemyHitPoints.hpp"
#include "game/world/EnemyMotor.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/world/GroundManager.hpp"
#include "game/world/SpawnItems.hpp"
#include "game/world/WorldClone.hpp"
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

// With the pools built when the run starts, nothing of the fight allocates: robots, giants,
// swords, clouds and spikes come and die, shots fly, bursts, bubbles and notices show, items
// are placed and tiles laid again, all from what was built before the first frame.
TEST(FrameAllocations, SteadyFightFramesAllocateNothing) {
    Fight fight;
    ASSERT_TRUE(fight.robot);
    ASSERT_TRUE(fight.ground);
    ASSERT_TRUE(ClonePools::current());
    fight.frames(60 * 60);  // every kind's timer has come round
    fight.enemiesSeen = 0;
    // What the counted frames must show, by a component or a name its clones carry.
    struct Kind {
        const char* what;
        bool (*is)(const kv::GameObject&);
        bool seen = false;
    } kinds[] = {
        {"ground robot", [](const kv::GameObject& o) { return o.getComponent<EnemyMotor>() != nullptr; }},
        {"giant", [](const kv::GameObject& o) { return o.getComponent<EnemyGiant>() != nullptr; }},
        {"sword", [](const kv::GameObject& o) { return o.getComponent<BirdMotor>() != nullptr; }},
        {"cloud", [](const kv::GameObject& o) { return o.getComponent<CloudMotor>() != nullptr; }},
        {"spike", [](const kv::GameObject& o) { return o.name == "Spike(Clone)"; }},
        {"shot", [](const kv::GameObject& o) { return o.getComponent<BulletDestroy>() != nullptr; }},
        {"burst", [](const kv::GameObject& o) { return o.getComponent<Burst>() != nullptr; }},
        {"bubble", [](const kv::GameObject& o) { return o.name == "RewardBubble(Clone)"; }},
        {"item", [](const kv::GameObject& o) { return o.name.starts_with("item"); }},
        {"notice", [](const kv::GameObject& o) {
             return o.parent() && o.parent()->getComponent<ListNotifiationsHorizontal>() != nullptr;
         }},
    };
    long allocations = 0;
    int allocating = 0;
    const size_t built = fight.built();
    const float trackFrom = fight.ground->spawnZ;
    for (int i = 0; i < 60 * 20; ++i) {
        const long before = korvane::allocations::count();
        fight.frames(1);
        if (const long n = korvane::allocations::count() - before; n > 0) {
            ++allocating;
            allocations += n;
        }
        for (const kv::GameObject* o : fight.game->engine().objects())
            if (o->activeInHierarchy())
                for (Kind& k : kinds) k.seen |= k.is(*o);
    }
    EXPECT_EQ(allocations, 0) << "in " << allocating << " frames";
    EXPECT_EQ(fight.built(), built) << "clones or tiles built after the start";
    for (const Kind& k : kinds) EXPECT_TRUE(k.seen) << "no " << k.what << " in the frames counted";
    EXPECT_FALSE(fight.robot->died) << "the frames counted were a fight, not a death";
    EXPECT_GE(fight.enemiesSeen, 10) << "enemies were there to fight";
    const float laid = (fight.ground->spawnZ - trackFrom) / fight.ground->tileLength;
    EXPECT_GE(laid, 3.0f) << "tiles were laid again";
}

// A kind met for the first time opens its introduction: the panel shows, the run slows, the OK
// button is armed a moment later and pressed, and the panel goes. None of it allocates, from the
// frame it opens in to the frames after it has gone: the panels are built with the scene and kept.
TEST(FrameAllocations, IntroductionPanelAllocatesNothing) {
    QuietRun run(20);
    kv::Engine& e = run.game->engine();
    auto* spawner = e.findComponentIncludingInactive<EnemySpawn>();
    ASSERT_TRUE(spawner);
    run.frames(90);
    // Its own frame arms the OK button; at a twentieth of the speed it sends nothing in the while.
    spawner->enabled = true;
    run.frames(1);
    const char* trace = std::getenv("KORVANE_ALLOC_TRACE");
    // Two kinds, one after the other, so the second opens on what the first left behind.
    void (EnemySpawn::*intros[])() = {&EnemySpawn::notifDescBird, &EnemySpawn::notifDescCloud};
    for (auto intro : intros) {
        korvane::allocations::trace(trace && *trace == '1');
        const long before = korvane::allocations::count();
        (spawner->*intro)();
        run.frames(1);
        const long opened = korvane::allocations::count();
        ASSERT_TRUE(spawner->introOpen());
        ASSERT_FALSE(spawner->introArmed());
        int frames = 0;
        for (; frames < 600 && !spawner->introArmed(); ++frames) run.frames(1);
        run.frames(10);
        const long armed = korvane::allocations::count();
        spawner->closeNotifDesc();
        run.frames(30);
        const long closed = korvane::allocations::count();
        korvane::allocations::trace(false);
        ASSERT_TRUE(spawner->introArmed() || !spawner->introOpen()) << "the OK button was armed";
        EXPECT_GT(frames, 60) << "armed a tenth of a second of game time later, at a twentieth of the speed";
        EXPECT_FALSE(spawner->introOpen());
        EXPECT_EQ(opened - before, 0) << "opening it";
        EXPECT_EQ(armed - opened, 0) << "over the " << frames << " frames to the arming and a few more";
        EXPECT_EQ(closed - armed, 0) << "closing it";
    }
}
