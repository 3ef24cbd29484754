/*
 * Checks what the spawner places, when and where, and how introduction panels slow the game and
 * give it back. Objects are told apart by the names of their marked templates, so counting a
 * prefix counts a kind. Some tests let frames drive the spawner's timers; others call its spawn
 * and introduction methods directly to leave timing out. Stored keys decide whether an
 * introduction is still due, and the seeded random source makes the draws repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "EnemyFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"

using namespace korvane;
using korvane::testing::EnemyFixture;

namespace {
struct Spawning : EnemyFixture {
    // The keys, the seed and the level are set before the spawner is added, because adding it
    // wakes it and runs a frame. Storing 3 for every introduction marks it as shown, which keeps
    // panels from slowing the clock in tests about timing.
    explicit Spawning(int level, bool introsSeen = true) {
        if (introsSeen)
            for (int i = 0; i < kIntroductionCount; ++i) set(introductionText(Introduction(i)).key, 3);
        kv::Random::seed(7);
        setLevel(level);
        addSpawner();
    }
    // Matches by prefix, so "Robot" counts every kind while "Robot0" counts one.
    size_t count(const char* prefix) const { return named(prefix).size(); }
};
}  // namespace

// The low and high columns are the sizes actually drawn, so 3 to 5 stands for the range [3, 6),
// and a batch that is always 1 for [1, 2).
TEST(SpawnSchedule, BatchRangesExcludeTheirUpperEnd) {
    // (level, kind) -> the only batch sizes it can ever produce.
    const struct {
        int level;
        SpawnRule SpawnSchedule::*kind;
        int threshold, low, high;
    } cases[] = {
        {1, &SpawnSchedule::robots, 2, 3, 5},  {1, &SpawnSchedule::spikes, 6, 1, 1},
        {3, &SpawnSchedule::giants, 7, 1, 1},  {4, &SpawnSchedule::swords, 18, 1, 1},
        {5, &SpawnSchedule::giants, 7, 1, 2},  {8, &SpawnSchedule::swords, 13, 1, 1},
        {9, &SpawnSchedule::giants, 7, 1, 3},  {10, &SpawnSchedule::giants, 4, 2, 2},
        {11, &SpawnSchedule::clouds, 8, 2, 2}, {20, &SpawnSchedule::swords, 8, 2, 3},
    };
    for (const auto& c : cases) {
        // The member pointer picks one kind's rule out of the level's whole schedule, which lets a
        // single loop check robots, spikes, giants, swords and clouds.
        const SpawnRule rule = scheduleFor(c.level).*c.kind;
        ASSERT_TRUE(rule.active) << "level " << c.level;
        EXPECT_EQ(rule.thresholdMin, c.threshold) << "level " << c.level;
        std::set<int> seen;
        kv::Random::seed(3);
        // With at most three sizes in a range, 400 draws make it practically certain that both
        // ends appear. Fewer draws could miss an end and fail without cause.
        for (int i = 0; i < 400; ++i) seen.insert(kv::Random::range(rule.batchMin, rule.batchMax));
        EXPECT_EQ(*seen.begin(), c.low) << "level " << c.level;
        EXPECT_EQ(*seen.rbegin(), c.high) << "level " << c.level;
    }
    // These pin the edges of the schedule: swords are still off one level before their row at 4,
    // clouds one level before 11, and robots are off at 31.
    EXPECT_FALSE(scheduleFor(3).swords.active);
    EXPECT_FALSE(scheduleFor(10).clouds.active);
    EXPECT_FALSE(scheduleFor(31).robots.active);
}

TEST(Spawner, LevelOnePlacesRobotsEveryTwoSecondsAndOneSpike) {
    Spawning f(1);
    // Stops just short of the two-second threshold; the next 0.15 seconds cross it, and the first
    // batch must be there at once.
    f.gameSeconds(1.9f);
    EXPECT_EQ(f.count("Robot0"), 0u);
    f.gameSeconds(0.15f);
    const auto robots = f.named("Robot0");
    ASSERT_GE(robots.size(), 3u);
    ASSERT_LE(robots.size(), 5u);
    for (auto* r : robots) EXPECT_EQ(r->transform().position(), robots[0]->transform().position()) << "one point";
    const glm::vec3 at = robots[0]->transform().position();
    EXPECT_FLOAT_EQ(at.y, 3.5f);
    // The batch is placed 35 ahead of the player, who keeps running until this is read, hence the
    // tolerance of 1.
    EXPECT_NEAR(at.z, f.motor->transform().position().z + 35, 1.0f);
    EXPECT_LE(std::abs(at.x), 1.0f);
    EXPECT_EQ(f.count("Spike"), 0u);
    // Brings the total to about 6.05 seconds, just past the spike threshold of 6 and well before a
    // second spike could be due.
    f.gameSeconds(4.0f);
    EXPECT_EQ(f.count("Spike"), 1u) << "the level-one spike batch is [1, 2)";
    EXPECT_EQ(f.count("Giant"), 0u);
}

TEST(Spawner, SpikesAndCloudsLandEverFurtherBeyondTheirPoint) {
    Spawning f(20);
    // This frame brings the spawn points up to date. None runs during the spawns below, so the
    // points stand still and each gap comes from the spawn calls alone.
    f.frames(1);
    const float spikePoint = f.spawner->spawnSpikePos.z, cloudPoint = f.spawner->spawnCloudPos.z;
    for (int i = 0; i < 6; ++i) {
        f.spawner->spawnSpike();
        f.spawner->spawnCloud();
    }
    // Relies on the engine listing objects in creation order: neighbours in the result are
    // consecutive spawns, which the gap checks below need.
    auto zs = [&](const char* prefix) {
        std::vector<float> out;
        for (auto* o : f.named(prefix)) out.push_back(o->transform().position().z);
        return out;
    };
    const auto spikes = zs("Spike"), clouds = zs("Cloud");
    ASSERT_EQ(spikes.size(), 6u);
    EXPECT_FLOAT_EQ(spikes[0], spikePoint) << "the first spike of a scene lands on its point";
    EXPECT_FLOAT_EQ(clouds[0], cloudPoint);
    // The offsets add up. With 1 to 9 added per spike, the sixth lies 5 to 45 beyond the point;
    // clouds, with 3 to 13 each, lie 15 to 65 beyond theirs.
    for (size_t i = 1; i < spikes.size(); ++i) {
        EXPECT_GE(spikes[i] - spikes[i - 1], 1.0f);
        EXPECT_LE(spikes[i] - spikes[i - 1], 9.0f);
        EXPECT_GE(clouds[i] - clouds[i - 1], 3.0f);
        EXPECT_LE(clouds[i] - clouds[i - 1], 13.0f);
    }
    for (auto* s : f.named("Spike")) EXPECT_FLOAT_EQ(s->transform().position().y, -1.6f);
    for (auto* c : f.named("Cloud")) {
        EXPECT_GE(c->transform().position().y, 4.0f);
        EXPECT_LE(c->transform().position().y, 11.0f);
    }
}

TEST(Spawner, CloudThresholdIsRedrawnEveryFrameBetweenSevenAndNineteen) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Spawning f(17);
        // Seeded again here because the fixture has already set its own seed; otherwise all five
        // rounds would draw alike.
        kv::Random::seed(seed);
        f.spawner->spawnTimerCloud = 0;
        float firstAt = -1;
        while (firstAt < 0 && f.engine->time().time < 30) {
            // Read before the frame, since the timer may be reset by the spawn. Adding one frame's
            // step gives the value that crossed the threshold.
            const float before = f.spawner->spawnTimerCloud;
            f.frames(1);
            if (!f.named("Cloud").empty()) firstAt = before + EnemyFixture::kDt;
        }
        // If no cloud came within 30 seconds, firstAt is still -1 and fails here.
        EXPECT_GE(firstAt, 7.0f) << "seed " << seed;
        // The timer moves in whole frames, so it can pass 19 by up to one step.
        EXPECT_LE(firstAt, 19.1f) << "seed " << seed;
        const size_t batch = f.named("Cloud").size();
        EXPECT_GE(batch, 3u);
        EXPECT_LE(batch, 5u);
    }
}

TEST(Spawner, TheLevelUpPanelHoldsGiantsSwordsAndCloudsOnly) {
    const struct {
        int level;
        int frames;
        const char *held, *free;
    } cases[] = {{3, 480, "Giant", "Robot"}, {4, 1140, "Sword", "Spike"}, {12, 540, "Cloud", "Robot"}};
    // Each frame count runs beyond the held kind's threshold, so that kind is overdue while the
    // panel is up. The free kind must have appeared meanwhile, which shows that the spawner itself
    // was running.
    for (const auto& c : cases) {
        Spawning f(c.level);
        for (int i = 0; i < c.frames; ++i) {
            // Both fields are written before every frame, so the hold does not depend on what the
            // run does with them in between.
            f.gm->levelUpPanel = true;  // the level-up panel held on screen
            f.gm->framer = 0;
            f.frames(1);
        }
        EXPECT_EQ(f.count(c.held), 0u) << "level " << c.level;
        EXPECT_GT(f.count(c.free), 0u) << "level " << c.level;
        // The release is made through framer alone. Two frames are enough because the held timer
        // is already past its threshold; had it been stopped or reset by the panel, nothing would
        // appear so soon.
        f.gm->framer = 1;
        f.frames(2);
        EXPECT_GT(f.count(c.held), 0u) << "level " << c.level << ": released with the panel";
    }
}

TEST(Spawner, GiantsComeFromLevelThreeWithMoreKindsLater) {
    const struct {
        int level;
        std::set<std::string> kinds;
    } cases[] = {{2, {}}, {4, {"Giant0"}}, {6, {"Giant0", "Giant1"}}, {9, {"Giant0", "Giant1", "Giant2"}}};
    for (const auto& c : cases) {
        Spawning f(c.level);
        std::set<std::string> seen;
        // Calling the method directly skips the timers. Forty rounds make it very unlikely that
        // one of up to three kinds is never drawn.
        for (int round = 0; round < 40; ++round) {
            f.spawner->spawnGiantEnemy();
            // The first six characters hold the kind, as in "Giant2", whatever may follow them in
            // a clone's name.
            for (auto* g : f.named("Giant")) seen.insert(g->name.substr(0, 6));
        }
        EXPECT_EQ(seen, c.kinds) << "level " << c.level;
        for (auto* g : f.named("Giant")) EXPECT_FLOAT_EQ(g->transform().position().y, 5.0f);
    }
}

// Below level 7 a kind is drawn and kept in randomenemy; from 7 on it is reused. One robot at
// level 6 and twenty at level 7 make 21 of the same kind.
TEST(Spawner, RobotsFromLevelSevenKeepTheKindPlacedLast) {
    Spawning f(6);
    f.spawner->spawnEnemy();
    const int last = f.spawner->randomenemy;
    f.setLevel(7);
    for (int i = 0; i < 20; ++i) f.spawner->spawnEnemy();
    EXPECT_EQ(f.count(("Robot" + std::to_string(last)).c_str()), 21u);

    // No draw has happened in this run, so the remembered kind is still its initial 0.
    Spawning late(10);
    for (int i = 0; i < 20; ++i) late.spawner->spawnEnemy();
    EXPECT_EQ(late.count("Robot0"), 20u) << "a run started at level 10 places only the first kind";
}

TEST(Spawner, NothingComesPastLevelThirtyOrWhileTheRobotIsDead) {
    Spawning past(31);
    past.gameSeconds(10);
    EXPECT_TRUE(past.named("Robot").empty());
    // With nothing placed the timer is never set back, so ten seconds leave it above 9.
    EXPECT_GT(past.spawner->spawnTimer, 9.0f) << "the timers still run";

    Spawning dead(5);
    dead.motor->died = true;
    dead.frames(300);
    EXPECT_TRUE(dead.named("Robot").empty());
    // What remains is only the little time counted before the death; 300 running frames would have
    // taken it far beyond 0.1.
    EXPECT_LT(dead.spawner->spawnTimer, 0.1f) << "the timers stop too";
}

// ---- Introductions ----------------------------------------------------------------------

TEST(Introduction, FirstRobotOpensItsPanelSlowsTheGameAndOkArmsAfterATenthOfASecond) {
    Spawning f(1, false);
    while (!f.introPanelOpen() && f.engine->time().time < 3) f.frames(1);
    ASSERT_GE(f.count("Robot0"), 3u);
    EXPECT_EQ(get(keys::SHOW_NOTIF_SMALL_ENEMY_1), 3);
    // Storing the key when the panel opens is what keeps the rest of the batch quiet.
    EXPECT_EQ(f.introParent->childCount(), 1u) << "only the first robot of the batch introduces itself";
    EXPECT_EQ(f.spawner->introTitle(), "Sir Killalot");
    EXPECT_EQ(f.spawner->introDescription(), "Helth of Sir Killalot is 100");
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.05f);
    EXPECT_TRUE(f.gm->countPaused);
    EXPECT_TRUE(f.introPanelOpen()->getComponent<kv::Animator>()->getBool("Play"));

    // Game time runs at 0.05 here, so 0.09 game seconds are 1.8 seconds of unscaled time. The two
    // waits, 0.09 and then 0.02, fall on either side of the tenth of a second after which OK
    // works.
    f.gameSeconds(0.09f);
    EXPECT_FALSE(f.spawner->introArmed());
    f.gameSeconds(0.02f);
    EXPECT_TRUE(f.spawner->introArmed());
    EXPECT_TRUE(kv::Log::contains("Okay Button Clicked"));

    auto* ok = f.introPanelOpen()->child(size_t(IntroPanelSlot::Ok))->getComponent<kv::Button>();
    for (auto& action : ok->onClick) action();
    // The click only marks the panel for removal; the frame takes it away.
    f.frames(1);
    EXPECT_EQ(f.introPanelOpen(), nullptr);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_FALSE(f.gm->countPaused);
    EXPECT_EQ(f.introParent->siblingIndex(), 0);
}

TEST(Introduction, APanelThatGoesByItselfGivesTheGameBack) {
    Spawning f(31, false);  // nothing else comes to open a panel of its own
    f.spawner->SmallEnemyIntro3();
    ASSERT_NE(f.introPanelOpen(), nullptr);
    EXPECT_EQ(f.spawner->introTitle(), "Terrorhurtz");
    // A panel lasts four game seconds, which at a scale of 0.05 is 80 unscaled seconds. The waits
    // stop at 3.9 and then 4.1.
    f.gameSeconds(3.9f);
    EXPECT_NE(f.introPanelOpen(), nullptr);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.05f);
    f.gameSeconds(0.2f);
    f.frames(1);
    EXPECT_EQ(f.introPanelOpen(), nullptr);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_FALSE(f.gm->countPaused);
}

// Two kinds arriving together open two panels; however they go, the run must come back to full
// speed once the last has gone, and not before.
TEST(Introduction, TwoPanelsAtOnceGiveTheGameBackOnlyWhenBothHaveGone) {
    enum Close { Ok, Expire };
    const struct {
        Close first, second;
    } cases[] = {{Ok, Ok}, {Ok, Expire}, {Expire, Expire}};
    // Both panels open in the same frame, so one Expire outlasts them both. That is why the check
    // for one panel left is made only when the second close is an OK.
    for (const auto& c : cases) {
        Spawning f(31, false);  // nothing else comes to open a panel of its own
        f.spawner->placeEnemy(0);
        f.spawner->placeEnemy(1);
        ASSERT_EQ(f.introParent->childCount(), 2u);
        EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.05f);
        // Long enough for OK to arm, far too short for either panel to expire.
        f.gameSeconds(0.15f);
        auto close = [&](Close how) {
            if (how == Expire) {
                // Frame by frame: a run left paused would never reach the end of the wait.
                const double until = f.engine->time().time + 4.1;
                // The count of frames bounds the loop. At a time scale of 0 the clock would stand
                // still and gameSeconds() would never return; here the checks after it fail
                // instead.
                for (int i = 0; i < 20000 && f.engine->time().time < until; ++i) f.frames(1);
                return;
            }
            ASSERT_TRUE(f.spawner->introArmed());
            // The newest panel is the last child, and its OK is the one pressed.
            kv::GameObject* newest = f.introParent->child(f.introParent->childCount() - 1);
            for (auto& action : newest->child(size_t(IntroPanelSlot::Ok))->getComponent<kv::Button>()->onClick) action();
            f.frames(1);
        };
        close(c.first);
        if (c.second == Ok) {
            ASSERT_EQ(f.introParent->childCount(), 1u) << "one panel is still up";
            EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.05f) << "and the game still slowed for it";
            EXPECT_TRUE(f.gm->countPaused);
        }
        close(c.second);
        f.frames(1);
        EXPECT_EQ(f.introPanelOpen(), nullptr);
        EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f) << "case " << int(&c - cases);
        EXPECT_FALSE(f.gm->countPaused) << "case " << int(&c - cases);
        f.spawner->closeNotifDesc();
        EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f) << "an OK with no panel up pauses nothing";
    }
}

// An icon of -1 means the default, child 3, stays visible. Any other number names the child that
// must be shown in its place.
TEST(Introduction, EachShowsOncePerSceneWithItsOwnTextsAndIcons) {
    const struct {
        Introduction which;
        void (EnemySpawn::*open)();
        const char *title, *description;
        int icon;
    } cases[] = {
        {Introduction::Robot5, &EnemySpawn::SmallEnemyIntro6, "Wheely Big Cheese", "Helth of Wheely Big Cheese is 250", -1},
        {Introduction::Giant0, &EnemySpawn::notifDescGiant, "THE IRON GIANT", "Helth of THE IRON GIANT is 500.", -1},
        {Introduction::Giant1, &EnemySpawn::notifDescGiant1, "NINTENDO", "Helth of NINTENDO is 700.", -1},
        {Introduction::Giant2, &EnemySpawn::notifDescGiant2, "Eve of Destruction", "Helth of Eve of Destruction is 850", -1},
        {Introduction::Sword, &EnemySpawn::notifDescBird, "FLYING SWORD",
         "Careful, flying sword will destroy you, avoid them!!", 0},
        {Introduction::Cloud, &EnemySpawn::notifDescCloud, "BLACK CLOUD",
         "Careful, black cloud will decrease your speed and Battery!!", 2},
    };
    for (const auto& c : cases) {
        Spawning f(1, false);
        const IntKey key = introductionText(c.which).key;
        (f.spawner->*c.open)();
        kv::GameObject* panel = f.introPanelOpen();
        ASSERT_NE(panel, nullptr) << c.title;
        EXPECT_EQ(get(key), 3);
        EXPECT_EQ(f.spawner->introTitle(), c.title);
        EXPECT_EQ(f.spawner->introDescription(), c.description);
        kv::GameObject* icons = panel->child(size_t(IntroPanelSlot::Icons));
        EXPECT_EQ(icons->child(3)->activeSelf(), c.icon < 0) << c.title;
        if (c.icon >= 0) {
            EXPECT_TRUE(icons->child(size_t(c.icon))->activeSelf()) << c.title;
        }
        f.spawner->closeNotifDesc();
        f.frames(1);
        // With the key gone the introduction looks unseen again, so only the spawner's own memory
        // of this scene can hold back the second panel. The call must still store 3, or the next
        // scene would introduce the same enemy again.
        remove(key);
        (f.spawner->*c.open)();
        EXPECT_EQ(f.introPanelOpen(), nullptr) << c.title << ": the second call shows nothing";
        EXPECT_EQ(get(key), 3) << c.title << ": but stores its key";
    }
}

TEST(Introduction, SwordsAndGiantsIntroduceThemselvesThreeSecondsLater) {
    Spawning f(4, false);
    // The ground robots are marked as seen so that none of their panels opens first and slows the
    // clock during the waits below.
    for (int i = 0; i < 6; ++i) set(introductionText(groundIntroduction(i)).key, 3);
    // Level 4 places swords at 18, so the next frames bring one. The giants' threshold is 7, and
    // starting their timer at -100 puts them 107 seconds away, out of this test.
    f.spawner->spawnTimerBird = 17.99f;
    f.spawner->spawnTimerGiant = -100;
    f.frames(2);
    ASSERT_EQ(f.count("Sword"), 1u);
    EXPECT_EQ(f.introPanelOpen(), nullptr) << "never before the swords";
    f.gameSeconds(2.9f);
    EXPECT_EQ(f.introPanelOpen(), nullptr);
    f.gameSeconds(0.15f);
    ASSERT_NE(f.introPanelOpen(), nullptr);
    EXPECT_EQ(f.spawner->introTitle(), "FLYING SWORD");
    f.spawner->closeNotifDesc();
    f.frames(1);

    // Placing directly ignores the level, which at 4 would allow only the first kind of giant.
    f.spawner->placeGiant(2);
    EXPECT_EQ(f.count("Giant2"), 1u);
    f.gameSeconds(3.05f);
    EXPECT_EQ(f.spawner->introTitle(), "Eve of Destruction");
}

TEST(Introduction, NoneOpensOverARobotThatDiedWhileItWasDue) {
    Spawning f(31, false);
    f.spawner->placeGiant(0);
    // The death comes after the introduction was scheduled and before its three seconds are over,
    // so the check has to be made when the wait ends, not when the giant is placed.
    f.motor->died = true;
    f.gameSeconds(3.1f);
    EXPECT_EQ(f.introPanelOpen(), nullptr);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    // The key is stored only when a panel really opens, so a skipped introduction stays due.
    EXPECT_TRUE(introductionPending(Introduction::Giant0)) << "it comes at the next meeting";
}
