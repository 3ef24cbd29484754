// Steady frames of the run scene in a real window, at the level that draws the most (multisampled
// scene, shadows, the interface), allocate nothing through operator new: neither the game nor its
// renderer. The GL driver allocates with malloc, which this counter does not see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/Game.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/world/GroundManager.hpp"
#include "game/world/SpawnItems.hpp"
#include "platform/render/RenderSystem.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {
using namespace korvane;

TEST(WindowFrameAllocations, SteadyWindowedFramesAllocateNothing) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: window tests need an X server (./test starts Xvfb)";
#if defined(__SANITIZE_ADDRESS__)
    // The driver's shader compiler frees some of what it took through this counting operator new
    // with its own free, which the sanitizer reports; the normal build counts.
    GTEST_SKIP() << "runs in the build without the address sanitizer";
#endif
    const auto dir = std::filesystem::temp_directory_path() / ("korvane-alloc-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        Options o;
        o.seed = 4;
        o.scene = "GamePlay";
        o.dataDir = dir.string();
        o.mute = true;
        o.uncapped = true;
        o.width = 640;
        o.height = 360;
        o.sets = {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", "20"}, {"Graphic", "2"}};
        Game game(o);
        std::string error;
        ASSERT_TRUE(game.setUp(error)) << error;
        kv::Engine& e = game.engine();
        // What builds new things as the run goes (the track ahead, enemies, items) is switched off.
        for (kv::GameObject* obj : e.objects()) {
            if (auto* g = obj->getComponent<GroundManager>()) g->enabled = false;
            if (auto* s = obj->getComponent<EnemySpawn>()) s->enabled = false;
            if (auto* s = obj->getComponent<SpawnItems>()) s->enabled = false;
        }
        for (int i = 0; i < 90; ++i) game.step(1.0f / 60);
        const long before = korvane::allocations::count();
        for (int i = 0; i < 120; ++i) game.step(1.0f / 60);
        EXPECT_EQ(korvane::allocations::count() - before, 0);
        const kv::RenderSystem* render = e.system<kv::RenderSystem>();
        ASSERT_TRUE(render);
        EXPECT_GT(render->lastInstances(), 5) << "the frames counted drew the scene";
        EXPECT_GT(render->lastDrawCalls(), 3) << "and the interface";
    }
    std::filesystem::remove_all(dir);
}

// An introduction opening in the window, drawn with its new words, armed and closed, allocates
// nothing either: its panel was built with the scene and kept, and its words are laid out in place.
TEST(WindowFrameAllocations, AnIntroductionOpeningInTheWindowAllocatesNothing) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: window tests need an X server (./test starts Xvfb)";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "runs in the build without the address sanitizer";
#endif
    const auto dir = std::filesystem::temp_directory_path() / ("korvane-alloc-window-intro-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        Options o;
        o.seed = 4;
        o.scene = "GamePlay";
        o.dataDir = dir.string();
        o.mute = true;
        o.uncapped = true;
        o.width = 640;
        o.height = 360;
        o.sets = {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", "20"}, {"Graphic", "2"}};
        Game game(o);
        std::string error;
        ASSERT_TRUE(game.setUp(error)) << error;
        kv::Engine& e = game.engine();
        EnemySpawn* spawner = nullptr;
        for (kv::GameObject* obj : e.objects()) {
            if (auto* g = obj->getComponent<GroundManager>()) g->enabled = false;
            if (auto* s = obj->getComponent<SpawnItems>()) s->enabled = false;
            if (auto* s = obj->getComponent<EnemySpawn>()) (spawner = s)->enabled = false;
        }
        ASSERT_TRUE(spawner);
        for (int i = 0; i < 90; ++i) game.step(1.0f / 60);
        // On for the arming; at a twentieth of the speed it sends nothing in the while.
        spawner->enabled = true;
        game.step(1.0f / 60);
        // The cloud's introduction has the most words: the first panel of text the renderer meets.
        void (EnemySpawn::*intros[])() = {&EnemySpawn::notifDescCloud, &EnemySpawn::notifDescBird};
        const char* trace = std::getenv("KORVANE_ALLOC_TRACE");
        for (auto intro : intros) {
            korvane::allocations::trace(trace && *trace == '1');
            const long before = korvane::allocations::count();
            (spawner->*intro)();
            int frames = 0;
            for (; frames < 600 && !spawner->introArmed(); ++frames) game.step(1.0f / 60);
            EXPECT_TRUE(spawner->introArmed());
            spawner->closeNotifDesc();
            for (int i = 0; i < 30; ++i) game.step(1.0f / 60);
            korvane::allocations::trace(false);
            EXPECT_FALSE(spawner->introOpen());
            EXPECT_EQ(korvane::allocations::count() - before, 0) << (intro == intros[0] ? "cloud" : "sword") << ", over " << frames << " frames open";
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
