// The pilot looks and plans every frame of a whole run; in a steady fight its look, its plans and
// its presses allocate nothing. Counted in this program, which replaces operator new.
#include <gtest/gtest.h>

#include "app/Autoplay.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/world/EnemyHitPoints.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {
using namespace korvane;

// A run with every kind of enemy, sword, cloud and item coming, from a store that has seen the
// introductions. The test's own pilot plays it through the game's input, so that its part of each
// frame is counted apart from the engine's; the robot keeps a shield and the boot (on the ground
// levels) or wings (in free flight) so that the fight goes on for the whole count.
std::vector<std::pair<std::string, std::string>> fightFrom(int level) {
    std::vector<std::pair<std::string, std::string>> sets = {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", std::to_string(level)}};
    for (const KeyInfo& k : allKeys())
        if (k.name.starts_with("SHOW_NOTIF_")) sets.emplace_back(std::string(k.name), "3");
    return sets;
}

struct WatchedFight : korvane::testing::HeadlessGame {
    std::unique_ptr<Autoplay> pilot;
    int level;
    long pilotAllocations = 0;
    int enemiesSeen = 0;

    explicit WatchedFight(int firstLevel)
        : HeadlessGame(3, fightFrom(firstLevel), {{"Space", 1, 1000000}}), level(firstLevel) {
        pilot = std::make_unique<Autoplay>(game->scriptedInput());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (PlayerMotor* robot = game->engine().findComponent<PlayerMotor>()) {
                robot->shieldActive = true;
                robot->timeShield = 5;
                if (level >= 20) {
                    robot->FlySkillItem = true;
                    robot->itemFlyTimer = 5;
                } else {
                    robot->SSActive = true;
                    robot->superSpeedTimer = 5;
                }
                robot->speed = robot->currentSpeed;
            }
            if (GameManager* gm = GameManager::instance) gm->distanceToNextLevel = 1e9f;
            const long before = korvane::allocations::count();
            pilot->beforeFrame(game->engine());
            pilotAllocations += korvane::allocations::count() - before;
            game->step(1.0f / 60);
            int live = 0;
            for (const kv::GameObject* obj : game->engine().objects())
                if (obj->activeInHierarchy() && obj->getComponent<EnemyHitPoints>()) ++live;
            enemiesSeen = std::max(enemiesSeen, live);
        }
    }
};
}  // namespace

// Its lists grow while the first fights fill them; after that they are only reused.
TEST(PilotAllocations, ItsLookAndPlansAllocateNothingInASteadyFight) {
    for (int level : {5, 15, 25}) {
        WatchedFight fight(level);
        fight.frames(60 * 20);
        fight.pilotAllocations = fight.enemiesSeen = 0;
        fight.frames(60 * 20);
        EXPECT_EQ(fight.pilotAllocations, 0) << "level " << level;
        EXPECT_GE(fight.enemiesSeen, 5) << "level " << level << ": enemies were there to plan around";
        const PlayerMotor* robot = fight.game->engine().findComponent<PlayerMotor>();
        ASSERT_TRUE(robot) << "level " << level;
        EXPECT_FALSE(robot->died) << "level " << level << ": the frames counted were a fight, not a death";
    }
}
