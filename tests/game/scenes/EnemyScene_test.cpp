/*
 * Runs the whole game headless to check its dangers: what each placed object carries, what contact
 * with the robot does, how the introduction panels open and close, and whether a player sees each
 * danger in time. Most tests build an EnemyScene, then place objects by hand through EnemySpawn;
 * the last one lets the spawner work by itself under an autoplaying pilot. GameManager::instance,
 * the time scale, the main camera and the fog are static state, so each test keeps one Game alive
 * at a time. Stored keys must be handed over before setUp, through Options.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "app/Game.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/BirdMotor.hpp"
#include "game/world/CloudBurnPoint.hpp"
#include "game/world/CloudMotor.hpp"
#include "game/world/EnemyDamage.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/EnemyHitPoints.hpp"
#include "game/world/EnemyMotor.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/world/PassedRemover.hpp"
#include "game/world/Spawnables.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiSystem.hpp"

using namespace korvane;

namespace {
// The real run scene, headless, on a fresh store.
struct EnemyScene {
    std::filesystem::path dir;
    std::unique_ptr<Game> game;
    explicit EnemyScene(std::vector<std::pair<std::string, std::string>> sets = {}) {
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, so what an earlier one left is removed before the game is set up.
        dir = std::filesystem::temp_directory_path() / ("korvane-enemies-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Options o;
        o.headless = true;
        o.seed = 21;
        o.dataDir = dir.string();
        o.sets = std::move(sets);
        game = std::make_unique<Game>(o);
        std::string error;
        EXPECT_TRUE(game->setUp(error)) << error;
        frames(2);
    }
    ~EnemyScene() {
        // The game is destroyed before its directory is deleted, so nothing it writes while
        // closing can bring the directory back.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->step(1.0f / 60.0f);
    }
    kv::Engine& engine() { return game->engine(); }
    EnemySpawn& spawner() { return *engine().findComponent<EnemySpawn>(); }
    // Finds the robot even when it has been deactivated, whereas spawner() needs an active one.
    PlayerMotor& robot() { return *engine().findComponentIncludingInactive<PlayerMotor>(); }
    // Gives each SHOW_NOTIF_ key the value 3, so that introductions count as already shown and do
    // not slow the game in the middle of a test. Tests about the introductions leave these keys
    // out, or take some of them away again.
    static std::vector<std::pair<std::string, std::string>> seen() {
        std::vector<std::pair<std::string, std::string>> sets;
        for (const KeyInfo& k : allKeys())
            if (k.name.starts_with("SHOW_NOTIF_")) sets.emplace_back(std::string(k.name), "3");
        return sets;
    }
};
}  // namespace

TEST(EnemyScene, EveryTemplateCarriesWhatItsBehavioursLookUp) {
    EnemyScene s(EnemyScene::seen());
    EnemySpawn& sp = s.spawner();
    ASSERT_EQ(sp.enemy.size(), 6u);
    ASSERT_EQ(sp.giantEnemy.size(), 3u);
    ASSERT_NE(ClonePools::current(), nullptr);
    // Placing reads these two points, so they are set by hand to put the objects at a known spot
    // ahead.
    sp.spawnPos = {0, 3.5f, 60};
    sp.spawnPosGiant = {0, 7, 63};
    // The index picks the template and also its entry in the hit-point table, so the two must stay
    // in the same order.
    for (int k = 0; k < 6; ++k) {
        sp.placeEnemy(k);
        kv::GameObject& r = *sp.newEnemy;
        EXPECT_TRUE(r.compareTag(tags::Enemy));
        EXPECT_EQ(r.layer, EnemyMotor::kEnemyLayer);
        ASSERT_NE(r.getComponent<EnemyPoint>(), nullptr);
        EXPECT_EQ(r.getComponent<EnemyPoint>()->counter, kGroundHitPoints[k]);
        EXPECT_TRUE(r.getComponent<EnemyPoint>()->knockVoice) << "hits knock on the scene's one voice";
        EXPECT_NE(r.getComponent<EnemyMotor>(), nullptr);
    }
    for (int k = 0; k < 3; ++k) {
        sp.placeGiant(k);
        kv::GameObject& g = *sp.newGiantEnemy;
        EXPECT_EQ(g.getComponent<BigEnemyPoint>()->counter, kGiantHitPoints[k]);
        bool head = false;
        for (kv::GameObject* c : g.children()) head |= c->compareTag(tags::HitHeadGiant);
        EXPECT_TRUE(head) << "the head is a direct child of the giant";
    }
    sp.spawnBird();
    sp.spawnCloud();
    s.frames(1);
    EXPECT_NE(s.engine().findWithTag(tags::GamePlay), nullptr) << "the swords' markers go on the play screen";
    EXPECT_NE(s.engine().find(names::distanceGiantText), nullptr);
    kv::GameObject* storm = s.robot().gameObject().findChild(names::StormCloudEffect);
    ASSERT_NE(storm, nullptr);
    EXPECT_NE(storm->getComponent<CloudBurnPoint>(), nullptr);
    EXPECT_NE(s.robot().gameObject().findChild(names::Speed), nullptr);
}

TEST(EnemyScene, ARobotWalkingIntoTheRunnerKillsItAndPays) {
    EnemyScene s(EnemyScene::seen());
    // Stops the spawner's own updates, so the runner placed below is the only one it adds.
    // placeEnemy still works when called directly.
    s.spawner().enabled = false;
    GameManager& gm = *GameManager::instance;
    const glm::vec3 at = s.robot().transform().position();
    s.spawner().spawnPos = {0, 3.5f, at.z + 14};
    s.spawner().placeEnemy(0);
    // Held as a Ref because the runner may be destroyed or merely deactivated by the contact; the
    // check below accepts either.
    kv::Ref<kv::GameObject> enemy = s.spawner().newEnemy;
    // Allows 240 frames, 4 s, for the two to close the 14 m between them, and stops at the
    // contact.
    for (int i = 0; i < 240 && !s.robot().died; ++i) s.frames(1);
    EXPECT_TRUE(s.robot().died) << "the runner met the robot through the physics";
    s.frames(2);
    EXPECT_FALSE(enemy && enemy->activeInHierarchy()) << "the robot breaks on the contact";
    EXPECT_EQ(gm.countCoin, 1);
}

TEST(EnemyScene, TheFirstRobotIsIntroducedAndItsOkButtonClosesThePanel) {
    // Built without seen(), so the introductions are still due.
    EnemyScene s;
    while (s.engine().time().time < 3 && !s.spawner().introOpen()) s.frames(1);
    ASSERT_TRUE(s.spawner().introOpen());
    EXPECT_EQ(s.spawner().introTitle(), "Sir Killalot");
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.05f);
    auto* ui = s.engine().system<kv::UiSystem>();
    EXPECT_EQ(ui->findButtonFor("closeNotifDesc"), nullptr) << "not armed at once";
    // 125 frames are about 2.08 s of real time; at a scale of 0.05 that is 0.104 s of game time,
    // just past the 0.1 s after which the OK button is armed.
    s.frames(125);  // 0.1 s of game time at 5 %
    kv::Button* ok = ui->findButtonFor("closeNotifDesc");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ui->click(*ok));
    s.frames(2);
    EXPECT_FALSE(s.spawner().introOpen());
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameManager::instance->countPaused);
}

// The introduction panels are kept and opened again: a panel's OK, on its third opening, still
// has one click source and one click handler beside its closing, and one press closes one panel.
TEST(EnemyScene, AKeptIntroductionPanelClicksOnceEachTimeItOpens) {
    EnemyScene s;
    auto* ui = s.engine().system<kv::UiSystem>();
    void (EnemySpawn::*intros[])() = {&EnemySpawn::notifDescCloud, &EnemySpawn::notifDescBird,
                                      &EnemySpawn::notifDescGiant, &EnemySpawn::notifDescGiant1};
    // The distinct OK buttons met. Four openings that share a panel leave fewer than four entries,
    // which is what the last check relies on.
    std::set<const kv::GameObject*> oks;
    size_t handlers = 0;
    for (auto intro : intros) {
        (s.spawner().*intro)();
        // Waits up to 600 frames, 10 s, for the OK to be armed, since findButtonFor does not
        // return it earlier.
        for (int i = 0; i < 600 && !s.spawner().introArmed(); ++i) s.frames(1);
        kv::Button* ok = ui->findButtonFor("closeNotifDesc");
        ASSERT_NE(ok, nullptr);
        oks.insert(&ok->gameObject());
        size_t sources = 0;
        // Each component that is an AudioSource adds 1 to the count, the others 0.
        for (const auto& c : ok->gameObject().components()) sources += dynamic_cast<const kv::AudioSource*>(c.get()) != nullptr;
        EXPECT_EQ(sources, 1u) << "one click source on the OK";
        // The first opening sets the number of handlers that the later ones must match.
        if (handlers == 0) handlers = ok->onClick.size();
        EXPECT_EQ(ok->onClick.size(), handlers) << "no handler added on opening again";
        ASSERT_TRUE(ui->click(*ok));
        s.frames(2);
        EXPECT_FALSE(s.spawner().introOpen());
    }
    EXPECT_LT(oks.size(), std::size(intros)) << "a panel was opened again";
}

// Every danger appears inside the fog and far enough ahead that, even with the speed boot on, the
// player has a second to see it coming.
TEST(EnemyScene, EveryDangerAppearsInSightAtLeastASecondAway) {
    EnemyScene s(EnemyScene::seen());
    // With the spawner idle, the objects that turn up below come from kind.place alone.
    s.spawner().enabled = false;
    GameManager::instance->dificultLevel = 25;
    // The speeds are read only after these frames, so they include whatever the new level has
    // changed by then.
    s.frames(2);
    PlayerMotor& robot = s.robot();
    // The worst case: the boot's extra speed is added whether or not the boot is on.
    const float runner = robot.speed + robot.superSpeed;
    const float fogEnd = kv::RenderSettings::fogEnd;
    for (const Spawnable& kind : enemySpawnables()) {
        // A kind without variants is still placed once, as variant 0.
        const int variants = std::max<int>(1, int(kind.variants.size()));
        for (int v = 0; v < variants; ++v) {
            SCOPED_TRACE(kind.name + ":" + std::to_string(v));
            // Placed from the pools: what is in the run now and was not before.
            std::vector<const kv::GameObject*> before;
            for (const kv::GameObject* o : s.engine().objects())
                if (o->activeInHierarchy()) before.push_back(o);
            // Pooled objects exist before they are placed, so a new danger is recognised by having
            // become active, not by having been created.
            ASSERT_TRUE(kind.place(s.engine(), v));
            s.frames(1);
            int seen = 0;
            for (kv::GameObject* o : s.engine().objects()) {
                if (!o->activeInHierarchy() || std::find(before.begin(), before.end(), o) != before.end()) continue;
                // The danger's own speed towards the robot. It stays 0 for clouds and spikes;
                // objects that are no danger at all are skipped.
                float own = 0;
                if (auto* m = o->getComponent<EnemyMotor>()) own = m->maxSpeed;
                else if (auto* g = o->getComponent<EnemyGiant>()) own = g->speed;
                else if (auto* b = o->getComponent<BirdMotor>()) own = b->speed;
                else if (!o->getComponent<CloudMotor>() && !o->getComponent<PassedRemover>()) continue;
                ++seen;
                const float gap = o->transform().position().z - robot.transform().position().z;
                EXPECT_LE(gap, fogEnd);
                // The time to contact with both moving: a gap of 60 m, a runner at 20 m/s and a
                // danger at 10 m/s would give 60 / 30 = 2 s.
                EXPECT_GE(gap / (runner + own), 1.0f) << o->name << " " << gap << " ahead";
            }
            // Without this, a kind that placed nothing recognisable would pass, as the loop above
            // would have checked nothing.
            EXPECT_GE(seen, 1);
        }
    }
}

// A giant is introduced a few seconds after it is placed; when its panel opens, the player must
// still have it in sight, inside the fog and at least a second away at the level's own speed.
TEST(EnemyScene, AGiantIsStillInSightASecondAwayWhenItsIntroductionOpens) {
    const struct {
        int level, kind;
    } cases[] = {{3, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 2}, {8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto sets = EnemyScene::seen();
        // Takes the robots' introductions out of the seen ones, so the giant's panel opens while
        // the others stay quiet.
        std::erase_if(sets, [](const auto& kv) { return kv.first.starts_with("SHOW_NOTIF_ENEMY_ROBO_"); });
        EnemyScene s(sets);
        EnemySpawn& sp = s.spawner();
        // Sets the timers so far back that no spawn comes due during the test. Disabling the
        // spawner would not do here, as it has to keep updating to open the introduction.
        sp.spawnTimer = sp.spawnTimerSpike = sp.spawnTimerGiant = sp.spawnTimerBird = sp.spawnTimerCloud = -1e6f;
        GameManager::instance->dificultLevel = c.level;
        s.frames(2);
        PlayerMotor& robot = s.robot();
        // The robot has moved during the frames above, so the points are brought up to date before
        // the giant is placed.
        sp.refreshSpawnPoints();
        sp.placeGiant(c.kind);
        kv::Ref<kv::GameObject> giant = sp.newGiantEnemy;
        ASSERT_TRUE(giant);
        EXPECT_LE(giant->transform().position().z - robot.transform().position().z, kv::RenderSettings::fogEnd);
        for (int i = 0; i < 600 && !sp.introOpen(); ++i) s.frames(1);
        ASSERT_TRUE(sp.introOpen());
        ASSERT_FALSE(robot.died);
        ASSERT_TRUE(giant && giant->activeInHierarchy());
        const float gap = giant->transform().position().z - robot.transform().position().z;
        // Robot and giant run towards each other, so their speeds add up.
        const float closing = robot.speed + giant->getComponent<EnemyGiant>()->speed;
        EXPECT_LE(gap, kv::RenderSettings::fogEnd);
        EXPECT_GE(gap / closing, 1.0f) << gap << " m ahead, closing at " << closing;
        const kv::Camera* camera = kv::Camera::main();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 p = camera->worldToScreenPoint(giant->transform().position());
        // A positive depth means in front of the camera. Without this check a point behind it
        // could still have x and y within the screen.
        EXPECT_GT(p.z, 0.0f);
        EXPECT_TRUE(p.x >= 0 && p.x <= kv::Screen::width && p.y >= 0 && p.y <= kv::Screen::height)
            << "on screen at " << p.x << "," << p.y;
    }
}

// What the spawner itself places, at levels from the first to the last and over several seeds:
// every danger is on the screen and inside the fog at least a second before it can reach the
// robot at the speed it runs at that level. The pilot runs and fights, under a shield kept up so
// that nothing ends the run before the slower rules (giants, swords, clouds) have fired.
TEST(EnemyScene, EverythingTheSpawnerPlacesIsInSightASecondBeforeItCanHit) {
    // What is remembered of one danger from its first appearance until it comes within a second of
    // the robot. Once reached is set the record is frozen, so sightAtOneSecond keeps the answer
    // from the last frame on which the danger was still at least a second away.
    struct Watch {
        kv::Ref<kv::GameObject> danger;
        std::string what;
        float own = 0;
        float firstSeconds = 0;  // time to reach the robot when first seen
        bool sightAtOneSecond = false;  // on screen and inside the fog at the last moment a second away
        bool reached = false;  // came within a second
    };
    std::map<std::string, int> kinds;
    // The level goes in as a stored key, so each run starts at it. Every level is played with two
    // seeds, each time with a new Game on an emptied directory.
    for (int level : {1, 3, 4, 6, 8, 10, 11, 14, 15, 20, 25, 30}) {
        for (unsigned long long seed : {1ull, 2ull}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            auto sets = EnemyScene::seen();
            sets.insert(sets.end(), {{"Robot1Level", "1"}, {"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", std::to_string(level)}});
            const auto dir = std::filesystem::temp_directory_path() / ("korvane-sight-" + std::to_string(::getpid()));
            std::filesystem::remove_all(dir);
            Options o;
            o.headless = true;
            o.seed = seed;
            o.autoplay = true;
            o.dataDir = dir.string();
            o.sets = sets;
            Game game(o);
            std::string error;
            ASSERT_TRUE(game.setUp(error)) << error;
            std::vector<Watch> watched;
            // Objects already in watched, by address, so that each gets a single record however
            // many frames it stays active.
            std::set<const kv::GameObject*> known;
            // At most 1500 frames, 25 s of play; the run ends sooner if the robot dies or is gone.
            for (int frame = 0; frame < 60 * 25; ++frame) {
                PlayerMotor* robot = game.engine().findComponentIncludingInactive<PlayerMotor>();
                if (!robot || robot->died) break;
                // Renewed before every step, so the shield's time never runs down between frames.
                robot->shieldActive = true;
                robot->timeShield = robot->durationShield;
                game.step(1.0f / 60);
                if (robot->died) break;
                const glm::vec3 me = robot->transform().position();
                const kv::Camera* camera = kv::Camera::main();
                ASSERT_NE(camera, nullptr);
                for (kv::GameObject* o : game.engine().objects()) {
                    if (!o->activeInHierarchy() || known.count(o)) continue;
                    Watch w;
                    // The labels must match the list at the end of the test, which looks the
                    // counts up by these names. The third value is the danger's own speed.
                    if (auto* m = o->getComponent<EnemyMotor>()) w = {*o, "robot", m->maxSpeed};
                    else if (auto* g = o->getComponent<EnemyGiant>()) w = {*o, "giant", g->speed};
                    else if (auto* b = o->getComponent<BirdMotor>()) w = {*o, "sword", b->speed};
                    else if (o->getComponent<CloudMotor>()) w = {*o, "cloud", 0};
                    else if (o->getComponent<PassedRemover>()) w = {*o, "spike", 0};
                    else continue;
                    known.insert(o);
                    // Marks the time as not measured yet. The loop below replaces it on this same
                    // frame, after the object's position is known.
                    w.firstSeconds = -1;
                    watched.push_back(w);
                }
                for (Watch& w : watched) {
                    kv::GameObject* d = w.danger.get();
                    // An inactive danger is passed over, so one shot down while still far off
                    // never counts as reached.
                    if (!d || !d->activeInHierarchy() || w.reached) continue;
                    const glm::vec3 at = d->transform().position();
                    // One that has fallen from the track into a gap is no danger any more.
                    if (at.y < -3) {
                        // Dropping the reference makes later frames skip this record, and reached
                        // stays false, so it is left out of the checks too.
                        w.danger.reset();
                        continue;
                    }
                    const float seconds = (at.z - me.z) / (robot->speed + w.own);
                    if (w.firstSeconds < 0) w.firstSeconds = seconds;
                    // This comes before the sight is updated, so the frame that crosses one second
                    // does not overwrite the earlier answer. A danger first measured below one
                    // second keeps sightAtOneSecond false and fails both checks at the end.
                    if (seconds < 1) {
                        w.reached = true;
                        continue;
                    }
                    const glm::vec3 p = camera->worldToScreenPoint(at);
                    const bool onScreen = p.z > 0 && p.x >= 0 && p.x <= kv::Screen::width && p.y >= 0 && p.y <= kv::Screen::height;
                    // Overwritten on each frame, so a danger hidden earlier on still passes if it
                    // is in view by the last moment that counts.
                    w.sightAtOneSecond = onScreen && at.z - me.z <= kv::RenderSettings::fogEnd;
                }
            }
            for (const Watch& w : watched) {
                if (!w.reached) continue;  // shot down or left behind while still far
                ++kinds[w.what];
                EXPECT_GE(w.firstSeconds, 1.0f) << w.what << " appeared too close";
                EXPECT_TRUE(w.sightAtOneSecond) << w.what << " not in sight a second before it could hit";
            }
            std::filesystem::remove_all(dir);
        }
    }
    // The counts run over all levels and seeds. A kind that never came within a second would
    // otherwise pass unchecked; its missing entry reads as 0 here and fails.
    for (const char* k : {"robot", "giant", "sword", "cloud", "spike"}) EXPECT_GT(kinds[k], 0) << k << " never came close";
}
