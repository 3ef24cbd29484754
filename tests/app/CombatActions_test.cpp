// The fighting actions of --press and --hold, on the real run scene, headless.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/Game.hpp"
#include "game/player/BulletDestroy.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/player/firebutton.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"

using namespace korvane;

namespace {
// One headless run on its own data directory, driven by a script handed over before setup. A
// script entry gives an action with its first and last frame, so {"fire", 40, 70} holds fire from
// frame 40 to 70. Tests step to a frame inside or after such a window and read the live engine.
struct ScriptedRun {
    std::filesystem::path dir;
    std::unique_ptr<Game> game;
    ScriptedRun(std::vector<ScriptedAction> presses, std::vector<std::pair<std::string, std::string>> sets,
                bool rosterOpened = true) {
        // The process id keeps parallel test processes apart, but two runs in one process share
        // the path, so they must not be alive together. Leftovers go first, or old stored values
        // would leak into this run.
        dir = std::filesystem::temp_directory_path() / ("korvane-combat-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Options o;
        o.headless = true;
        o.seed = 5;
        o.dataDir = dir.string();
        o.scene = "GamePlay";
        o.sets = std::move(sets);
        if (rosterOpened) o.sets.push_back({"Robot1Level", "1"});
        // Every enemy already introduced, so no panel slows the run under the script.
        for (const char* intro : {"SHOW_NOTIF_SMALL_ENEMY_1", "SHOW_NOTIF_SMALL_ENEMY_2", "SHOW_NOTIF_SMALL_ENEMY_3",
                                  "SHOW_NOTIF_SMALL_ENEMY_4", "SHOW_NOTIF_SMALL_ENEMY_5", "SHOW_NOTIF_SMALL_ENEMY_6",
                                  "SHOW_NOTIF_ENEMY_2", "SHOW_NOTIF_ENEMY_3", "SHOW_NOTIF_ENEMY_ROBO_1",
                                  "SHOW_NOTIF_ENEMY_ROBO_2", "SHOW_NOTIF_ENEMY_ROBO_3"})
            o.sets.push_back({intro, "3"});
        o.presses = std::move(presses);
        game = std::make_unique<Game>(o);
        std::string error;
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(game->setUp(error)) << error;
    }
    ~ScriptedRun() {
        // The game goes before its directory: left to the member destructors, it would still be
        // alive while its files are removed.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    // Takes an absolute frame, not a count: to(45) and then to(90) steps 45 more. A frame already
    // reached does nothing.
    void to(int frame) {
        while (frames_ < frame) {
            game->step(1.0f / 60);
            ++frames_;
        }
    }
    int shots() {
        int n = 0;
        // Adds 1 for an active object that carries a BulletDestroy; inactive ones are left out.
        for (auto* o : game->engine().objects()) n += o->activeInHierarchy() && o->getComponent<BulletDestroy>();
        return n;
    }
    float armTiltDegrees() {
        kv::GameObject* hand = game->engine().findWithTag(tags::RobotLeftHand);
        const glm::vec3 f = hand->parent()->transform().forward();
        // Positive is downward: a forward of (0, 0, 1) gives 0, and (0, -0.342, 0.940) gives 20.
        return glm::degrees(std::atan2(-f.y, f.z));
    }
    PlayerMotor& robot() { return *game->engine().findComponentIncludingInactive<PlayerMotor>(); }
    int frames_ = 0;
};
}  // namespace

TEST(CombatActions, FireHoldsTheVolleysAndTheStickTiltsTheArms) {
    ScriptedRun run({{"fire", 40, 70}, {"joystick:0.5,-0.4", 100, 130}}, {});
    run.to(45);
    EXPECT_TRUE(run.game->engine().findComponent<firebutton>()->held());
    EXPECT_GT(run.shots(), 0);
    run.to(90);
    EXPECT_FALSE(run.game->engine().findComponent<firebutton>()->held());
    run.to(120);
    EXPECT_NEAR(run.armTiltDegrees(), 20, 0.5f) << "40 of the stick's 100 down: 20 degrees";
    run.to(140);
    EXPECT_NEAR(run.armTiltDegrees(), 0, 0.5f) << "the finger lifted: level again";
    // Frame 140 is 70 frames after the release, about 1.17 seconds.
    EXPECT_EQ(run.shots(), 0) << "released at 70: the last volley was gone within a second";
}

// A run started straight away on fresh data has no upgrade level stored for the first robot yet
// (the roster writes it): the robot still fights at level 1, and the store is left untouched.
TEST(CombatActions, ARunBeforeTheRosterEverOpenedStillShootsAtLevelOne) {
    const struct {
        std::vector<std::pair<std::string, std::string>> sets;
        int level, bulletNumber;
        // Whether Robot1Level is in the store once the run is going; reading a default must not
        // write it.
        bool stored;
    } cases[] = {
        {{}, 1, 0, false},
        {{{"Robot1Level", "3"}}, 3, 2, true},
        {{{"CHOOSED_CHARACTER", "1"}}, 0, 0, false},  // a robot not bought: unarmed, as before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The false keeps the helper from adding Robot1Level itself, which would hide the
        // missing-key case.
        ScriptedRun run({{"fire", 40, 70}}, c.sets, false);
        run.to(45);
        const firebutton* fire = run.game->engine().findComponent<firebutton>();
        EXPECT_EQ(fire->RobotLevel, c.level);
        EXPECT_EQ(fire->BulletNumber, c.bulletNumber);
        EXPECT_EQ(run.shots() > 0, c.level > 0);
        EXPECT_EQ(has(keys::Robot1Level), c.stored);
    }
}

TEST(CombatActions, UltimateSpendsAChargeAndBoostAndWingsSpendWhatIsOwned) {
    ScriptedRun run({{"ultimate", 30, 30}, {"boost", 40, 40}, {"wings", 50, 50}},
                    {{"Thunder", "1"}, {"Boost", "1"}, {"Wing", "0"}});
    run.to(32);
    EXPECT_TRUE(run.robot().ultimate);
    // Frame 45 is past the boost at 40 but before the wings at 50.
    run.to(45);
    EXPECT_TRUE(run.robot().SSActive);
    EXPECT_EQ(get(keys::Boost), 0);
    run.to(110);
    EXPECT_FALSE(run.robot().ultimate);
    EXPECT_EQ(get(keys::Thunder), 0);
    EXPECT_FALSE(run.robot().FlySkillItem) << "no wings owned: the button cannot be pressed";
}
