/*
 * Checks that a track tile taken from the pool a second time cannot be told apart from a newly
 * built one. A tile is laid, damaged as a run would do it, put away and laid again, then compared
 * node by node with a fresh instance of the same prefab. Removals take effect at the end of a
 * frame, so the frames run between the steps are part of what is tested.
 */
#include <gtest/gtest.h>

#include "../player/MotorFixture.hpp"
#include "game/scenes/gameplay/TrackTiles.hpp"
#include "game/scenes/gameplay/WeaponLooks.hpp"
#include "game/world/Diamond.hpp"
#include "game/world/TilePool.hpp"
#include "game/world/WorldClone.hpp"

using namespace korvane;
using korvane::testing::MotorFixture;

namespace {
// The run's own tiles on the motor's track; the tower carries a crate, a diamond and a crystal.
struct Tiles : MotorFixture {
    track::TileLists lists = track::makeTiles(track::TrackLook::make(), {}, weapons::diamondItem());
    static constexpr size_t kTower = 9;
    const kv::Prefab& tower() const { return lists.main[kTower]; }
    TilePool pool;

    // The pool is told both the prefab and its index in the list, so tiles of one kind are reused
    // only for that kind. The position is set after taking, since a reused tile still has a past
    // one.
    kv::GameObject& lay(float z) {
        kv::GameObject& tile = pool.take(tower(), kTower, nullptr);
        tile.transform().setPosition({0, 0, z});
        return tile;
    }
    // Looks at direct children only and returns null when none matches.
    static kv::GameObject* part(const kv::GameObject& tile, bool (*is)(const kv::GameObject&)) {
        for (kv::GameObject* c : tile.children())
            if (is(*c)) return c;
        return nullptr;
    }
    static bool crystal(const kv::GameObject& o) { return o.name == "Crystal"; }
    static bool diamond(const kv::GameObject& o) { return o.getComponent<Diamond>() != nullptr; }
};

// Walks both trees together and compares local values; the roots must therefore have been laid at
// the same place. The child count is asserted before the loop because a mismatch would index past
// the shorter list. That assertion leaves only the current call, so sibling branches are still
// compared.
void expectSameTree(const kv::GameObject& a, const kv::GameObject& b, const std::string& path = "") {
    const std::string here = path + "/" + a.name;
    EXPECT_EQ(a.name, b.name) << here;
    EXPECT_EQ(a.activeSelf(), b.activeSelf()) << here;
    EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition()) << here;
    EXPECT_EQ(a.transform().localRotation(), b.transform().localRotation()) << here;
    ASSERT_EQ(a.childCount(), b.childCount()) << here;
    for (size_t i = 0; i < a.childCount(); ++i) expectSameTree(*a.child(i), *b.child(i), here);
}
}  // namespace

TEST(TilePool, ATileLaidAgainIsWhatItsKindBuilds) {
    Tiles f;
    kv::GameObject& tile = f.lay(100);
    f.frames(1);
    // What a run does to a tile: the crystal breaks, the diamond is taken.
    kv::GameObject* crystal = Tiles::part(tile, Tiles::crystal);
    kv::GameObject* diamond = Tiles::part(tile, Tiles::diamond);
    ASSERT_TRUE(crystal && diamond);
    const kv::Ref<kv::GameObject> crystalHandle(crystal);
    worldDestroy(*crystal);
    worldDestroy(*diamond);
    EXPECT_TRUE(crystal->activeSelf()) << "gone at the end of the frame, as a destroyed part would be";
    f.frames(1);
    EXPECT_FALSE(crystal->activeSelf());
    EXPECT_FALSE(diamond->activeSelf());
    EXPECT_FALSE(crystalHandle) << "a part that went is a part that went";

    const size_t colliders = kv::PhysicsWorld::current()->colliderCount();
    f.pool.putAway(tile);
    // Asked for before the frame ends, so the pool has to build a second tile. That is why
    // `built()` is 2 later on, although three tiles are laid.
    kv::GameObject& meanwhile = f.lay(130);
    EXPECT_NE(&meanwhile, &tile) << "a tile put away is on the track until the frame ends";
    f.frames(1);
    EXPECT_FALSE(tile.activeSelf());

    kv::GameObject& again = f.lay(160);
    EXPECT_EQ(&again, &tile);
    EXPECT_EQ(f.pool.built(), 2u);
    f.frames(1);
    // Instantiated directly, past the pool, so it shows what the prefab builds and leaves
    // `built()` unchanged.
    kv::GameObject& fresh = kv::instantiate(f.tower(), {0, 0, 160});
    expectSameTree(again, fresh);
    EXPECT_TRUE(crystal->activeInHierarchy());
    EXPECT_TRUE(diamond->activeInHierarchy());
    EXPECT_GT(kv::PhysicsWorld::current()->colliderCount(), colliders) << "its parts are back in the physics";
}

TEST(TilePool, ATileThatLostAPartOtherwiseIsNotLaidAgain) {
    Tiles f;
    kv::GameObject& tile = f.lay(100);
    f.frames(1);
    // Destroyed through the engine and not through `worldDestroy`, so the crystal is really gone
    // and cannot be switched back on. The pool has to drop the whole tile.
    kv::destroy(Tiles::part(tile, Tiles::crystal));
    f.frames(1);
    f.pool.putAway(tile);
    f.frames(1);
    kv::GameObject& next = f.lay(130);
    EXPECT_NE(&next, &tile);
    f.frames(1);
    expectSameTree(next, kv::instantiate(f.tower(), {0, 0, 130}));
    // The damaged tile was not kept and its replacement is on the track, so nothing waits.
    EXPECT_EQ(f.pool.idle(), 0u);
}
