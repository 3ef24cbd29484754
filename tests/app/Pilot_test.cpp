// The pilot on the real run scene, headless, from a fresh saved state: it meets introductions,
// announcements and enemies as a new player would.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.hpp"
#include "game/player/ActivatedSkills.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/Time.hpp"

using namespace korvane;

namespace {
struct PilotedRun {
    std::filesystem::path dir;
    std::unique_ptr<Game> game;
    PilotedRun(int level, unsigned long long seed) {
        dir = std::filesystem::temp_directory_path() /
              ("korvane-pilot-" + std::to_string(::getpid()) + "-" + std::to_string(level));
        std::filesystem::remove_all(dir);
        Options o;
        o.headless = true;
        o.seed = seed;
        o.autoplay = true;
        o.dataDir = dir.string();
        o.scene = "GamePlay";
        o.sets = {{"Robot1Level", "1"}, {"CURRENT_LEVEL", std::to_string(level)}, {"COME_BACK", "BuyBack"}};
        game = std::make_unique<Game>(o);
        std::string error;
        EXPECT_TRUE(game->setUp(error)) << error;
    }
    ~PilotedRun() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    PlayerMotor* robot() { return game->engine().findComponentIncludingInactive<PlayerMotor>(); }
};
}  // namespace

TEST(Pilot, AtLevelTwelveItShootsItsWayThroughTheFirstIntroductionsAndEarnsBattery) {
    PilotedRun run(12, 9);
    int longestStop = 0, stopped = 0;
    for (int frame = 0; frame < 60 * 40 && !run.robot()->died; ++frame) {
        run.game->step(1.0f / 60);
        stopped = kv::Time::timeScale() < 0.1f ? stopped + 1 : 0;
        longestStop = std::max(longestStop, stopped);
    }
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_GE(GameManager::instance->countCoin, 10) << "kills pay Battery";
    EXPECT_GT(get(keys::SHOW_NOTIF_SMALL_ENEMY_1), 1) << "the first introduction came and went";
    // An introduction stays until its OK is armed, 0.1 s of game time at a twentieth of the speed.
    EXPECT_LT(longestStop, 200) << "no panel holds the run for long";
}

TEST(Pilot, ClosesTheFlightAnnouncementAndFliesOn) {
    PilotedRun run(9, 3);
    auto* skills = run.game->engine().findComponent<ActivatedSkills>();
    ASSERT_NE(skills, nullptr);
    run.game->step(1.0f / 60);
    GameManager::instance->countDistance = GameManager::instance->distanceToNextLevel - 0.5f;  // about to reach 10
    bool announced = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        run.game->step(1.0f / 60);
        announced |= skills->notificationWingsActivated && skills->notificationWingsActivated->activeSelf();
    }
    EXPECT_TRUE(announced);
    EXPECT_FALSE(skills->notificationWingsActivated->activeSelf());
    EXPECT_EQ(GameManager::instance->dificultLevel, 10);
    EXPECT_GT(kv::Time::timeScale(), 0.0f) << "the run goes on";
}
