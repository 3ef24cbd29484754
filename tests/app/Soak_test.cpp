// A short soak: the pilot plays and a seeded monkey presses whatever the run offers on top. Built
// with the sanitizers, a use after free, an overflow or a leak anywhere on those paths fails here;
// scripts/soak.sh runs the long form over ten seeds.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/quaternion.hpp>

#include "app/Game.hpp"
#include "game/meta/characterDisplay.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/ui/Slider.hpp"

using namespace korvane;

TEST(Soak, TenThousandFramesOfPilotAndMonkeyStayMovingAndLeaveTheirStoreReadable) {
    const auto dir = std::filesystem::temp_directory_path() / ("korvane-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = true;
    o.seed = 15;
    o.monkey = 15;
    o.autoplay = true;
    o.dataDir = dir.string();
    o.scene = "GamePlay";
    std::vector<kv::PrefEntry> written;
    {
        Game game(o);
        std::string error;
        ASSERT_TRUE(game.setUp(error)) << error;
        for (int frame = 0; frame < 10'000 && game.stuck().empty() && !game.engine().quitRequested(); ++frame)
            game.step(1.0f / 60);
        EXPECT_EQ(game.stuck(), "");
        EXPECT_EQ(game.framesRun(), 10'000) << "nothing quits a run";
        written = kv::PrefsStore::current().entries();
    }
    ASSERT_FALSE(written.empty());
    kv::PrefsStore reopened(dir / "prefs.sqlite");
    const auto read = reopened.entries();
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].key, written[i].key);
        EXPECT_EQ(read[i].value, written[i].value) << read[i].key;
    }
    std::filesystem::remove_all(dir);
}

// The monkey's drags land where a finger's would: a dragged slider takes the value the monkey
// chose, and a drag on the roster's stage turns the robot far more than its own slow spin. The
// menu opens on the roster; the settings page is opened now and then so the sliders show too.
TEST(Soak, TheMonkeyDragsTheShownSlidersAndTurnsTheRostersRobot) {
    const auto dir = std::filesystem::temp_directory_path() / ("korvane-monkey-drag-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = true;
    o.seed = 3;
    o.monkey = 3;
    o.dataDir = dir.string();
    o.scene = "GameMenu";
    for (long f = 2; f < 30'000; f += 900) o.presses.push_back({.action = "settingsMenuShow", .from = f, .to = f});
    Game game(o);
    std::string error;
    ASSERT_TRUE(game.setUp(error)) << error;
    int sliderDrags = 0, robotTurns = 0;
    glm::quat facing{1, 0, 0, 0};
    for (int frame = 0; frame < 30'000 && (sliderDrags < 3 || robotTurns < 3); ++frame) {
        const characterDisplay* robot = game.engine().findComponent<characterDisplay>();
        if (robot) facing = robot->transform().rotation();
        game.step(1.0f / 60);
        ASSERT_EQ(game.stuck(), "");
        // The frame after a drag started is the one that moved the pointer.
        for (const ScriptedAction& d : game.monkey()->drags()) {
            if (d.to != game.framesRun()) continue;
            const kv::GameObject* target = game.engine().find(d.action);
            ASSERT_NE(target, nullptr) << d.action;
            if (const auto* s = target->getComponent<kv::Slider>()) {
                EXPECT_NEAR(s->value(), d.value, (s->maxValue - s->minValue) * 0.01f) << d.action << " at frame " << d.to;
                ++sliderDrags;
            } else if (robot && robot == game.engine().findComponent<characterDisplay>()) {
                const float turned = glm::degrees(glm::angle(robot->transform().rotation() * glm::inverse(facing)));
                EXPECT_GT(std::min(turned, 360 - turned), 10.0f) << "a drag of " << d.value << " px at frame " << d.to;
                ++robotTurns;
            }
        }
    }
    EXPECT_GE(sliderDrags, 3);
    EXPECT_GE(robotTurns, 3);
    std::filesystem::remove_all(dir);
}
