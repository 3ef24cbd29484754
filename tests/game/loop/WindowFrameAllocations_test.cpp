// Steady frames of the run scene in a real window, at the level that draws the most (multisampled
// scene, shadows, the interface), allocate nothing through operator new: neither the game nor its
// renderer. The GL driver allocates with malloc, which this counter does not see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/Game.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/world/GroundManager.hpp"
#include "game/world/SpawnItems.hpp"
#include "platform/render/RenderSystem.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {
using namespace korvane;

// The run scene at level 20 in a 640x360 window at High, in a save folder of its own, with what
// builds new things as the run goes (the track ahead, enemies, items) switched off.
class WindowFrameAllocations : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY: window tests need an X server (./test starts Xvfb)";
#if defined(__SANITIZE_ADDRESS__)
        // The driver's shader compiler frees some of what it took through this counting operator
        // new with its own free, which the sanitizer reports; the normal build counts.
        GTEST_SKIP() << "runs in the build without the address sanitizer";
#endif
        dir_ = std::filesystem::temp_directory_path() / ("korvane-alloc-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        Options o;
        o.seed = 4;
        o.scene = "GamePlay";
        o.dataDir = dir_.string();
        o.mute = true;
        o.uncapped = true;
        o.width = 640;
        o.height = 360;
        o.sets = {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", "20"}, {"Graphic", "2"}};
        game_ = std::make_unique<Game>(o);
        std::string error;
        ASSERT_TRUE(game_->setUp(error)) << error;
        for (kv::GameObject* obj : game_->engine().objects()) {
            if (auto* g = obj->getComponent<GroundManager>()) g->enabled = false;
            if (auto* s = obj->getComponent<SpawnItems>()) s->enabled = false;
            if (auto* s = obj->getComponent<EnemySpawn>()) (spawner_ = s)->enabled = false;
        }
        steps(90);
    }
    void TearDown() override {
        game_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) game_->step(1.0f / 60);
    }

    std::filesystem::path dir_;
    std::unique_ptr<Game> game_;
    EnemySpawn* spawner_ = nullptr;
};

TEST_F(WindowFrameAllocations, SteadyWindowedFramesAllocateNothing) {
    const long before = korvane::allocations::count();
    steps(120);
    EXPECT_EQ(korvane::allocations::count() - before, 0);
    const kv::RenderSystem* render = game_->engine().system<kv::RenderSystem>();
    ASSERT_TRUE(render);
    EXPECT_GT(render->lastInstances(), 5) << "the frames counted drew the scene";
    EXPECT_GT(render->lastDrawCalls(), 3) << "and the interface";
}

// An introduction opening in the window, drawn with its new words, armed and closed, allocates
// nothing either: its panel was built with the scene and kept, and its words are laid out in place.
TEST_F(WindowFrameAllocations, AnIntroductionOpeningInTheWindowAllocatesNothing) {
    ASSERT_TRUE(spawner_);
    // On for the arming; at a twentieth of the speed it sends nothing in the while.
    spawner_->enabled = true;
    steps(1);
    // The cloud's introduction has the most words: the first panel of text the renderer meets.
    void (EnemySpawn::*intros[])() = {&EnemySpawn::notifDescCloud, &EnemySpawn::notifDescBird};
    const char* trace = std::getenv("KORVANE_ALLOC_TRACE");
    for (auto intro : intros) {
        korvane::allocations::trace(trace && *trace == '1');
        const long before = korvane::allocations::count();
        (spawner_->*intro)();
        int frames = 0;
        for (; frames < 600 && !spawner_->introArmed(); ++frames) steps(1);
        EXPECT_TRUE(spawner_->introArmed());
        spawner_->closeNotifDesc();
        steps(30);
        korvane::allocations::trace(false);
        EXPECT_FALSE(spawner_->introOpen());
        EXPECT_EQ(korvane::allocations::count() - before, 0)
            << (intro == intros[0] ? "cloud" : "sword") << ", over " << frames << " frames open";
    }
}

}  // namespace
