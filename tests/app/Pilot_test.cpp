// The pilot on the real scenes, headless, from a fresh saved state: it meets introductions,
// announcements and enemies as a new player would, and finds its way from the menu to a run.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Autoplay.hpp"
#include "app/Game.hpp"
#include "app/PilotPlan.hpp"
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
    explicit PilotedRun(std::vector<std::pair<std::string, std::string>> sets, unsigned long long seed = 1,
                        std::string scene = "GamePlay", bool autoplay = true, std::vector<ScriptedAction> presses = {}) {
        dir = std::filesystem::temp_directory_path() / ("korvane-pilot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Options o;
        o.headless = true;
        o.seed = seed;
        o.autoplay = autoplay;
        o.dataDir = dir.string();
        o.scene = std::move(scene);
        o.sets = std::move(sets);
        o.presses = std::move(presses);
        game = std::make_unique<Game>(o);
        std::string error;
        EXPECT_TRUE(game->setUp(error)) << error;
    }
    PilotedRun(int level, unsigned long long seed)
        : PilotedRun({{"Robot1Level", "1"}, {"CURRENT_LEVEL", std::to_string(level)}, {"COME_BACK", "BuyBack"}}, seed) {}
    ~PilotedRun() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    PlayerMotor* robot() { return game->engine().findComponentIncludingInactive<PlayerMotor>(); }
    const std::string& scene() { return game->engine().activeScene().name; }
    // Steps until the scene is `name` or the frames run out; the frames it took, or -1.
    long runUntilScene(const std::string& name, long frames) {
        for (long f = 0; f < frames; ++f) {
            if (scene() == name) return f;
            game->step(1.0f / 60);
        }
        return scene() == name ? frames : -1;
    }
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

// The planner is only as good as its copy of the robot's jump rules: pressed the same way, the
// copy and the robot keep the same height frame by frame, on the ground levels (a jump and two
// more in the air), in limited flight (flaps until they run out) and in free flight.
TEST(Pilot, ItsModelOfAJumpFollowsTheRobotFrameByFrame) {
    struct Case {
        int level;
        std::vector<long> presses;
    };
    const Case cases[] = {
        {1, {10, 30, 45, 55}},
        {12, {10, 25, 35, 42, 49, 56, 63, 70, 77}},
        {22, {10, 18, 26, 34, 42, 50, 58, 66, 74}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> sets = {{"CURRENT_LEVEL", std::to_string(c.level)}};
        if (c.level > 1) sets.push_back({"COME_BACK", "BuyBack"});
        for (const char* seen : {"SHOW_NOTIF_SMALL_ENEMY_1", "SHOW_NOTIF_SMALL_ENEMY_2", "SHOW_NOTIF_ENEMY_2",
                                 "SHOW_NOTIF_ENEMY_3", "SHOW_NOTIF_ENEMY_ROBO_1"})
            sets.push_back({seen, "2"});
        std::vector<ScriptedAction> presses;
        for (long f : c.presses) presses.push_back({"W", f, f});
        PilotedRun run(sets, 4, "GamePlay", false, presses);
        for (int f = 1; f <= 5; ++f) run.game->step(1.0f / 60);
        PlayerMotor* robot = run.robot();
        ASSERT_NE(robot, nullptr);
        pilot::Body model = pilot::bodyOf(*robot);
        float highest = 0;
        for (long frame = 6; frame <= 100 && !robot->died; ++frame) {
            const pilot::Rules rules = pilot::rulesOf(*robot, GameManager::instance->dificultLevel);
            run.game->step(1.0f / 60);
            const bool pressed = std::find(c.presses.begin(), c.presses.end(), frame) != c.presses.end();
            pilot::stepBody(model, rules, pressed, -1.0f, kv::Time::deltaTime());
            const float y = robot->transform().position().y;
            ASSERT_NEAR(model.y, y, 0.05f) << "level " << c.level << " frame " << frame;
            highest = std::max(highest, y);
        }
        EXPECT_GT(highest, 3.0f) << "level " << c.level << ": the presses made it jump";
    }
}

// Down at a level between checkpoints it buys the comeback while the Battery pays for it; at a
// checkpoint, or short of Battery, it restarts from the checkpoint; either way the run goes on.
TEST(Pilot, ComesBackWhenItCanPayAndRestartsWhenItCannot) {
    struct Case {
        int level;
        int battery;
        int levelAfter;
        int batteryAfter;
        int comebacks, restarts;
    };
    const Case cases[] = {
        {7, 5000, 7, 5000 - 700, 1, 0},
        {7, 100, 5, 100, 0, 1},
        {10, 5000, 10, 5000, 0, 1},
        // The finish stretch's comeback costs nothing and resumes at level 30; a restart goes back to 25.
        {31, 5000, 30, 5000, 1, 0},
    };
    for (const Case& c : cases) {
        const bool finish = c.level > 30;  // reached from the last checkpoint
        const int start = finish ? 30 : c.level;
        PilotedRun run({{"CURRENT_LEVEL", std::to_string(start)},
                        {"FIRST_LEVEL", std::to_string(start)},
                        {"COME_BACK", start % 5 ? "BuyBack" : "Normal"},
                        {"COINS", std::to_string(c.battery)}});
        run.game->step(1.0f / 60);
        if (finish) {
            GameManager::instance->countDistance = GameManager::instance->distanceToNextLevel - 0.01f;
            for (int f = 0; f < 10 && GameManager::instance->dificultLevel < c.level; ++f) run.game->step(1.0f / 60);
        }
        ASSERT_EQ(GameManager::instance->dificultLevel, c.level);
        run.robot()->died = true;
        kv::Ref<GameManager> before = GameManager::instance;  // empties when the scene is replaced
        for (int f = 0; f < 60 * 8 && before; ++f) run.game->step(1.0f / 60);
        run.game->step(1.0f / 60);
        ASSERT_FALSE(before) << "level " << c.level << ": the run was loaded again";
        EXPECT_EQ(GameManager::instance->dificultLevel, c.levelAfter) << "level " << c.level;
        EXPECT_EQ(get(keys::COINS), c.batteryAfter) << "level " << c.level;
        EXPECT_EQ(run.game->pilot()->comebacks(), c.comebacks) << "level " << c.level;
        EXPECT_EQ(run.game->pilot()->restarts(), c.restarts) << "level " << c.level;
        EXPECT_EQ(run.game->deaths(), 1);
    }
}

// From the start-up screen of a fresh store: the home screen, PLAY, the loading screen, the
// tutorial it skips, the home screen again, PLAY, and the run.
TEST(Pilot, FromTheStartUpScreenItEndsInARun) {
    PilotedRun run({}, 2, "StartUp");
    EXPECT_GE(run.runUntilScene("Tutorial", 60 * 30), 0) << "a fresh store is sent to the tutorial first";
    EXPECT_GE(run.runUntilScene("GamePlay", 60 * 30), 0) << run.scene();
    EXPECT_EQ(get(keys::PlayTutorial), 2);
    for (int f = 0; f < 120; ++f) run.game->step(1.0f / 60);
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_GT(GameManager::instance->countDistance, 0.5f) << "the run is under way";
}

// The last checkpoint to the end scene: the finish stretch, the end panel and its CONTINUE.
TEST(Pilot, FromTheLastCheckpointItReachesTheEndScene) {
    PilotedRun run({{"FIRST_LEVEL", "30"}, {"COME_BACK", "Normal"}, {"PlayTutorial", "2"}}, 1);
    EXPECT_GE(run.runUntilScene("EndGame", 60 * 400), 0) << run.scene();
}

// The flight announcement stops the game's time; when it opens while the robot is going down,
// the death waits behind it until its OK is pressed.
TEST(Pilot, ClosesTheFlightAnnouncementThatOpensWhileTheRobotGoesDown) {
    PilotedRun run(9, 3);
    run.game->step(1.0f / 60);
    GameManager::instance->countDistance = GameManager::instance->distanceToNextLevel - 0.01f;
    for (int f = 0; f < 10 && GameManager::instance->dificultLevel < 10; ++f) run.game->step(1.0f / 60);
    ASSERT_EQ(GameManager::instance->dificultLevel, 10);
    // It opens a second after the level-up; the robot goes down half a second before that.
    for (int f = 0; f < 30; ++f) run.game->step(1.0f / 60);
    run.robot()->died = true;
    kv::Ref<GameManager> before = GameManager::instance;
    for (int f = 0; f < 60 * 10 && before; ++f) run.game->step(1.0f / 60);
    EXPECT_FALSE(before) << "the run was loaded again";
    EXPECT_EQ(run.game->pilot()->restarts() + run.game->pilot()->comebacks(), 1);
}

// The planner on a lane built by hand at level 5 (two jumps, no flight): a lone giant is brought
// down through its head, and a gap near by does not hide what comes after it.
TEST(Pilot, ItsPlansSeeTheWholeLookAheadPastAGap) {
    using pilot::Kind;
    auto giant = [](float z, int16_t id) {
        return std::vector<pilot::Thing>{{z - 1.4f, z + 1.4f, 4.6f, 8.2f, -2.5f, Kind::GiantHead, id},
                                          {z, z + 1.6f, -0.8f, 4.6f, -2.5f, Kind::GiantBody, id}};
    };
    struct Case {
        const char* what;
        std::vector<pilot::Thing> things;
        bool gap;
        bool lives;
    };
    std::vector<Case> cases = {
        {"a lone giant, brought down through its head", giant(16, 0), false, true},
        {"a wall no jump clears, behind a gap", {{16, 17, -1, 30, 0, Kind::Deadly}}, true, false},
    };
    for (const Case& c : cases) {
        pilot::View view;
        view.things = c.things;
        if (c.gap)
            view.ground = {{-5, 4, -1}, {6.5f, 200, -1}};
        else
            view.ground = {{-5, 200, -1}};
        pilot::Rules rules;
        rules.level = 5;
        rules.speed = rules.baseSpeed = 9;
        pilot::Body body;
        body.y = 0.02f;
        body.jumpForce = body.baseJumpForce = 11;
        pilot::Planner planner;
        planner.decide(view, rules, body, 0, 1.0f / 60);
        EXPECT_EQ(planner.lastScore() > -500, c.lives) << c.what << ": score " << planner.lastScore();
    }
}

// Whole runs from the first level of a fresh store to the end scene, on the player's inputs
// alone, with comebacks and restarts as the Battery allows: most seeds get there (the seed table
// of bench/pilot_seeds.sh shows how many of ten do).
TEST(Pilot, MostSeedsRunFromTheFirstLevelToTheEndScene) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "whole runs take minutes under the sanitizers; the soak plays them there";
#endif
    constexpr long kFrames = 250000;  // a run without a death lasts about 55,000
    int finished = 0;
    std::string report;
    for (unsigned long long seed : {2ull, 3ull, 6ull}) {
        PilotedRun run({{"PlayTutorial", "2"}}, seed);
        const long frames = run.runUntilScene("EndGame", kFrames);
        finished += frames >= 0;
        const int level = GameManager::instance ? GameManager::instance->dificultLevel : 0;
        report += " seed " + std::to_string(seed) + ": " +
                  (frames >= 0 ? std::to_string(frames) + " frames" : "stopped at level " + std::to_string(level));
    }
    EXPECT_GE(finished, 2) << report;
}
