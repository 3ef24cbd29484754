/*
 * Drives the endless track through its tile list, with a bare robot object that the tests push
 * forward by hand. Each track is built with its lists, tile length and safe zone set, and one
 * frame is run so that the opening tiles are down before a test looks. From there a test moves the
 * robot past a threshold, runs a frame and reads which tile was laid, where the track now ends and
 * how many tiles remain. Tile names carry their list index, which is how a test recovers the entry
 * that was drawn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/GroundManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/prefs/PrefsStore.hpp"

using namespace korvane;

namespace {
// Tiles that only carry their name; the track logic needs nothing else of them.
kv::Prefab named(std::string name) {
    // The name is captured by value because the builder runs long after this function has
    // returned.
    return {name, [name](kv::Engine& e) -> kv::GameObject& { return e.create(name); }};
}

void atZ(kv::GameObject& o, float z) {
    glm::vec3 p = o.transform().localPosition();
    p.z = z;
    o.transform().setLocalPosition(p);
}

// Owns the preference store and the engine that the managers run in. The store is made current
// before any object is created, and the random seed is fixed so that a failing draw can be
// repeated.
struct Track {
    kv::PrefsStore store;
    std::unique_ptr<kv::Engine> engine = std::make_unique<kv::Engine>();
    GroundManager* ground = nullptr;
    GameManager* gm = nullptr;
    kv::GameObject* robot = nullptr;

    // The easy and medium lists are the first entries of the main list, so neither count may
    // exceed `main`. Index and name then agree in all three lists: T5 is entry 5 wherever it
    // occurs.
    Track(int easy, int medium, int main, int onScreen, unsigned seed = 11) {
        kv::PrefsStore::setCurrent(&store);
        kv::Random::seed(seed);
        robot = &engine->create("Player");
        robot->setTag(tags::Player);
        auto& manager = engine->create("GameManager");
        gm = &manager.addComponent<GameManager>();
        ground = &manager.addComponent<GroundManager>();
        for (int i = 0; i < main; ++i) ground->mainTiles.push_back(named("T" + std::to_string(i)));
        ground->easyTiles.assign(ground->mainTiles.begin(), ground->mainTiles.begin() + easy);
        ground->mediumTiles.assign(ground->mainTiles.begin(), ground->mainTiles.begin() + medium);
        ground->finishTile = named("Finish");
        ground->tileLength = 30;
        ground->amnTilesOnScreen = onScreen;
        ground->safeZone = 10;
        engine->awakePending();
        engine->frame(1.0f / 60);
        gm->countPaused = true;
        gm->distanceToNextLevel = 1e9f;
    }
    ~Track() {
        // Members are destroyed only after this body, so without the explicit reset the engine
        // would be torn down when no store is current any more.
        engine.reset();
        kv::PrefsStore::setCurrent(nullptr);
    }
    std::string tileName(size_t i) const {
        // Clones are named like "T0(Clone)"; the part from the bracket on is cut off. A name
        // without a bracket comes back whole.
        std::string n = ground->activeTiles.at(i)->name;
        return n.substr(0, n.find('('));
    }
    // Moves the robot just past the next threshold and runs a frame.
    void advance() {
        // With three tiles of 30 on screen spawnZ starts at 90, so the threshold is 0 and the
        // robot goes to 10.01. The tile laid then moves spawnZ to 120, and the next call puts the
        // robot at 40.01.
        const float threshold = ground->spawnZ - ground->tileLength * float(ground->amnTilesOnScreen);
        atZ(*robot, threshold + ground->safeZone + 0.01f);
        engine->frame(1.0f / 60);
    }
};
}  // namespace

TEST(GroundTiles, OpeningTilesAreEntryZeroThenRandomWithoutRepeats) {
    Track t(4, 6, 8, 6);
    ASSERT_EQ(t.ground->activeTiles.size(), 6u);
    EXPECT_EQ(t.tileName(0), "T0");
    EXPECT_EQ(t.tileName(1), "T0");
    EXPECT_NE(t.tileName(2), "T0") << "the last index starts at 0, so the first draw is never 0";
    for (size_t i = 3; i < 6; ++i) EXPECT_NE(t.tileName(i), t.tileName(i - 1));
    EXPECT_EQ(t.ground->activeTiles[1]->parent(), &t.ground->gameObject()) << "chosen tiles sit under the manager";
    EXPECT_EQ(t.ground->activeTiles[2]->parent(), nullptr);
    // Tiles are laid end to end from 0, so index 3 starts at 3 * 30 and six of them end at 180.
    EXPECT_FLOAT_EQ(t.ground->activeTiles[3]->transform().position().z, 90);
    EXPECT_FLOAT_EQ(t.ground->spawnZ, 180);
}

TEST(GroundTiles, LevelDecidesWhichEntriesAreDrawnAndNoIndexRepeats) {
    // `below` is the exclusive upper limit for the number in a tile's name. The levels sit on both
    // sides of each change of list: 4 and 5, then 9 and 10.
    const struct {
        int level;
        int below;
    } cases[] = {{1, 4}, {4, 4}, {5, 6}, {9, 6}, {10, 8}, {30, 8}};
    for (auto c : cases) {
        Track t(4, 6, 8, 3);
        t.gm->dificultLevel = c.level;
        std::string last = t.tileName(2);
        for (int i = 0; i < 60; ++i) {
            t.advance();
            const std::string name = t.tileName(t.ground->activeTiles.size() - 1);
            EXPECT_LT(std::stoi(name.substr(1)), c.below) << "level " << c.level;
            EXPECT_NE(name, last) << "level " << c.level;
            last = name;
            // One tile is laid and the oldest goes in the same frame, so the count stays at the
            // on-screen number.
            EXPECT_EQ(t.ground->activeTiles.size(), 3u);
        }
    }
}

TEST(GroundTiles, TwoEasyTilesAlternateAndOneTileNeverMovesTheLastIndex) {
    // Both opening tiles are T0. With only two entries and no repeats allowed each draw is forced,
    // so the order holds for any seed.
    Track t(2, 2, 2, 2);
    t.gm->dificultLevel = 3;
    std::vector<std::string> laid;
    for (int i = 0; i < 6; ++i) {
        t.advance();
        laid.push_back(t.tileName(1));
    }
    EXPECT_EQ(laid, (std::vector<std::string>{"T1", "T0", "T1", "T0", "T1", "T0"}));
    Track single(1, 1, 1, 3);
    // A single entry leaves no other index to draw, so the no-repeat rule has to give way here.
    EXPECT_EQ(single.ground->RandomGroundIndex(), 0);
    EXPECT_EQ(single.ground->lastPrefabIndex, 0);
}

TEST(GroundTiles, TheFinishStretchLaysFinishTilesAndRemovesNothing) {
    Track t(4, 6, 8, 5);
    t.gm->dificultLevel = 31;
    t.engine->frame(1.0f / 60);
    EXPECT_FLOAT_EQ(t.ground->tileLength, 90);
    EXPECT_EQ(t.ground->amnTilesOnScreen, 1);
    // Five opening tiles of 30 end the track at 150, so the move below takes the robot to 150 -
    // 160 + 10 + 0.01 = 0.01.
    const size_t before = t.ground->activeTiles.size();
    // The finish threshold is 160 m before the end of the track, less the safe zone.
    atZ(*t.robot, t.ground->spawnZ - 160 + t.ground->safeZone + 0.01f);
    t.engine->frame(1.0f / 60);
    ASSERT_EQ(t.ground->activeTiles.size(), before + 1);
    EXPECT_EQ(t.tileName(before), "Finish");
    EXPECT_EQ(t.ground->activeTiles.front()->name, "T0(Clone)") << "nothing is removed";
}

TEST(GroundTiles, ARobotFarAheadGetsOneTilePerFrame) {
    Track t(4, 6, 8, 4);
    const float spawn = t.ground->spawnZ;
    // Far enough past the end for more than a dozen tiles to be due, yet the track may grow by
    // only 30 in each frame.
    atZ(*t.robot, spawn + 500);
    t.engine->frame(1.0f / 60);
    EXPECT_FLOAT_EQ(t.ground->spawnZ, spawn + 30);
    t.engine->frame(1.0f / 60);
    EXPECT_FLOAT_EQ(t.ground->spawnZ, spawn + 60);
}
