/*
 * Exercises enemy damage, contact, walking and reuse by building a small run, placing prefab
 * clones in it and handing trigger contacts straight to the components instead of waiting for
 * physics to find them. A contact changes hit points, coins and the player's fate, and the frame
 * stepped afterwards removes objects and lets notices and bubbles catch up. A dead enemy's own
 * fields must therefore be read before that frame, while whether it is gone is asked through a
 * kv::Ref after it. The chosen character is a stored key, so tests that depend on damage set it
 * themselves.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "game/world/EnemyDamage.hpp"
#include "game/world/EnemyHitPoints.hpp"
#include "game/world/EnemyMotor.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/physics/PhysicsWorld.hpp"

using namespace korvane;
using korvane::testing::EnemyFixture;

namespace {
// Ground robots and giants as the scene makes them, with a bubble and a marked death effect.
struct Enemies : EnemyFixture {
    // The lambda captures hitPoints by value, so the prefab stays usable after this call returns
    // and every clone starts from the same count.
    kv::Prefab robot(int hitPoints) {
        return {"Robot", [hitPoints](kv::Engine& e) -> kv::GameObject& {
                    auto& r = e.create("Robot");
                    r.setTag("Enemy");
                    r.layer = EnemyMotor::kEnemyLayer;
                    auto& mover = r.addComponent<kv::CharacterMover>();
                    mover.radius = 0.4f;
                    // Half of this height, 0.8, is how far the robot's origin rests above the
                    // track at y = -1. Tests that place or expect a settled robot use -0.2 for
                    // that reason.
                    mover.height = 1.6f;
                    r.addComponent<EnemyMotor>().maxSpeed = 3;
                    auto& points = r.addComponent<EnemyPoint>();
                    points.counter = hitPoints;
                    points.bublePoint = bubble();
                    points.deadEffect = marked("KillBurst");
                    return r;
                }};
    }
    // The hit points sit on the root and the head trigger on a child. The head has to stay the
    // first child, since the head-hit test reaches it with child(0).
    kv::Prefab giant(int hitPoints) {
        return {"Giant", [hitPoints](kv::Engine& e) -> kv::GameObject& {
                    auto& g = e.create("Giant");
                    g.setTag("Enemy");
                    auto& mover = g.addComponent<kv::CharacterMover>();
                    mover.center = {0, 2, 0};
                    g.addComponent<EnemyGiant>().bublePoint = bubble();
                    auto& points = g.addComponent<BigEnemyPoint>();
                    points.counter = hitPoints;
                    points.bublePoint = bubble();
                    auto& head = e.create("Head", &g);
                    head.setTag("HitHeadGiant");
                    head.addComponent<kv::BoxCollider>().isTrigger = true;
                    return g;
                }};
    }
    // The frame run here lets the new clone start before a test touches it. A walking enemy may
    // already have moved a little from the requested point when this returns.
    kv::GameObject& place(const kv::Prefab& p, glm::vec3 at) {
        kv::GameObject& o = worldClone(p, at);
        frames(1);
        return o;
    }
    // Reads the last bubble in the engine's order, following root, holder, text as bubble() builds
    // them. With no bubble alive it gives an empty string, so a missing bubble fails a comparison
    // instead of crashing.
    std::string bubbleText() {
        auto bubbles = named("Bubble");
        return bubbles.empty() ? "" : bubbles.back()->child(0)->child(0)->getComponent<kv::Text>()->text;
    }
};
}  // namespace

// Each row is checked by counting hits on a fresh 100-point robot. Character 0 with "fire" takes
// 50 a hit, so 100 goes to 50 and then to 0: two hits.
TEST(HitPoints, DamageFollowsTheTagAndTheCharacterReadAtEveryHit) {
    const struct {
        int character;
        const char* tag;
        int hitsToKill;  // a 100-point robot; 0: never
    } cases[] = {{0, "fire", 2},  {1, "fire", 2},  {2, "fire", 1},  {0, "fire1", 2},
                 {2, "fire1", 1}, {0, "fire2", 1}, {3, "fire2", 0}, {0, "obstacle", 0}};
    for (const auto& c : cases) {
        Enemies f;
        set(keys::CHOOSED_CHARACTER, c.character);
        auto& r = f.place(f.robot(100), {0, 0, 20});
        auto* points = r.getComponent<EnemyPoint>();
        int hits = 0;
        bool died = false;  // read before the frame: a dead robot is gone after it
        // Five hits is the limit for rows that never kill; without it a harmless tag would loop
        // for ever.
        while (!died && hits < 5) {
            kv::BoxCollider& shot = f.tagged(c.tag);
            // The handle is taken before the contact because the shot may be destroyed by the end
            // of the frame, when the plain reference could no longer be used.
            const kv::Ref<kv::GameObject> shotObject(shot.gameObject());
            points->onTriggerEnter(shot);
            ++hits;
            died = points->Died;
            f.frames(1);
            if (isProjectile(c.tag)) {
                EXPECT_FALSE(shotObject) << "every hit spends the shot";
            }
        }
        // A robot still alive after five hits counts as 0, matching the "never" rows.
        EXPECT_EQ(died ? hits : 0, c.hitsToKill) << c.tag << " by character " << c.character;
    }
    // The key is read at each hit: a character changed mid-fight changes the next hit.
    Enemies f;
    // With 150 points, character 0 leaves 100, which a single "fire" from character 2 finishes.
    // Had the character been remembered from the first hit, 50 points would remain and the robot
    // would live.
    auto& r = f.place(f.robot(150), {0, 0, 20});
    auto* points = r.getComponent<EnemyPoint>();
    points->onTriggerEnter(f.tagged("fire"));
    set(keys::CHOOSED_CHARACTER, 2);
    points->onTriggerEnter(f.tagged("fire"));
    EXPECT_TRUE(points->Died);
}

TEST(HitPoints, SeveralLethalHitsStillGiveOneDeath) {
    Enemies f;
    set(keys::CHOOSED_CHARACTER, 2);
    // Starting from 3 separates adding from assigning: one death must give 4, while the bubble
    // shows the reward, "+1", and not the total.
    f.gm->countCoin = 3;
    auto& r = f.place(f.robot(100), {0, 0, 20});
    kv::Ref<kv::GameObject> ref = r;
    auto* points = r.getComponent<EnemyPoint>();
    // No frame runs between the three hits, so the second and third reach a robot that is already
    // dead but not yet removed.
    for (int i = 0; i < 3; ++i) points->onTriggerEnter(f.tagged("fire2"));
    points->fixedUpdate();
    points->fixedUpdate();  // a long frame runs several physics steps before the object goes
    f.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(f.gm->countCoin, 4);
    EXPECT_EQ(f.combo->countKilling, 1);
    // The combo timer is set to 1.2 by the kill and has run down by the one frame stepped since. A
    // second counted death would also show in countKilling.
    EXPECT_FLOAT_EQ(f.combo->timerShow, 1.2f - EnemyFixture::kDt);
    EXPECT_EQ(f.named("KillBurst").size(), 1u);
    EXPECT_EQ(f.named("Bubble").size(), 1u);
    EXPECT_EQ(f.bubbleText(), "+1");
    f.frames(125);
    EXPECT_TRUE(f.named("Bubble").empty()) << "the bubble goes after two seconds";
}

// The robot's reward is one coin with or without the boot; SSActive changes only whether the
// player dies as well.
TEST(Contacts, ARobotTouchingThePlayerAlwaysDiesAndTheBootDecidesThePlayersFate) {
    for (bool boot : {true, false}) {
        Enemies f;
        f.motor->SSActive = boot;
        auto& r = f.place(f.robot(100), {0, 0, 20});
        kv::Ref<kv::GameObject> ref = r;
        r.getComponent<EnemyPoint>()->onTriggerEnter(*f.motor->controller);
        f.frames(1);
        EXPECT_FALSE(ref) << "boot " << boot;
        EXPECT_EQ(f.gm->countCoin, 1) << "boot " << boot;
        EXPECT_EQ(f.motor->died, !boot);
    }
}

// Unlike a robot, a giant survives touching a player without the boot, and pays nothing. With the
// boot its 500 points do not matter: one contact kills it for five coins.
TEST(Contacts, AGiantTouchingThePlayerDiesOnlyToTheBoot) {
    for (bool boot : {true, false}) {
        Enemies f;
        f.motor->SSActive = boot;
        auto& g = f.place(f.giant(500), {0, 5, 60});
        kv::Ref<kv::GameObject> ref = g;
        g.getComponent<BigEnemyPoint>()->onTriggerEnter(*f.motor->controller);
        f.frames(1);
        EXPECT_EQ(bool(ref), !boot) << "boot " << boot;
        EXPECT_EQ(f.gm->countCoin, boot ? 5 : 0);
        EXPECT_EQ(f.motor->died, !boot);
    }
}

// This contact goes to the player's motor, not to the giant's hit points. The motor acts on it
// only while shotGiant is set, and clears the flag once the kill is made, so one jump cannot be
// spent twice.
TEST(Contacts, AHeadHitFromTheSecondJumpKillsTheGiantForTwo) {
    Enemies f;
    auto& g = f.place(f.giant(500), {0, 5, 60});
    kv::Ref<kv::GameObject> ref = g;
    auto* head = g.child(0)->getComponent<kv::BoxCollider>();
    f.motor->shotGiant = false;
    f.motor->onTriggerEnter(*head);
    f.frames(1);
    EXPECT_TRUE(ref) << "only a robot rising in its second jump";
    f.motor->shotGiant = true;
    f.motor->onTriggerEnter(*head);
    f.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(f.gm->countCoin, 2);
    EXPECT_EQ(f.combo->countKilling, 0) << "a head kill is not counted for the combo";
    EXPECT_EQ(f.bubbleText(), "+2");
    EXPECT_FALSE(f.motor->shotGiant);
}

TEST(Giants, TheNoticeCountsATwentiethOfTheDistanceAndGoesWithinThirteen) {
    EXPECT_EQ(noticeDistance(100), "5.0m");
    // 37 / 20 is 1.85, shown with one decimal as 1.9.
    EXPECT_EQ(noticeDistance(37), "1.9m");
    Enemies f;
    auto& g = f.place(f.giant(500), {0, 5, 80});
    auto* giant = g.getComponent<EnemyGiant>();
    ASSERT_EQ(f.enemyStrip->listNotif.size(), 1u);
    kv::Ref<kv::GameObject> notice = f.enemyStrip->listNotif.front();
    EXPECT_TRUE(notice->child(size_t(EnemyNoticeSlot::GiantIcon))->activeSelf());
    EXPECT_FALSE(notice->child(size_t(EnemyNoticeSlot::SwordIcon))->activeSelf());
    // Measured with no frame in between, so the label and the gap describe the same positions.
    const float gap = g.transform().position().z - f.motor->transform().position().z;
    EXPECT_EQ(notice->child(size_t(EnemyNoticeSlot::Distance))->getComponent<kv::Text>()->text, noticeDistance(gap));
    EXPECT_FLOAT_EQ(g.transform().position().y, 5.0f) << "giants keep their height";
    while (notice && giant->giantPos > 13) f.frames(1);
    // The loop can end on the distance alone, before the notice has been removed; this frame gives
    // the removal time to happen.
    f.frames(1);
    EXPECT_FALSE(notice) << "the notice goes when the giant comes within 13";
}

TEST(Giants, WhileThePlayerIsDeadRobotsStandAndGiantsWalk) {
    Enemies f;
    // Placed at its resting height, so falling does not mix with the walking being measured.
    auto& r = f.place(f.robot(100), {0, -0.2f, 30});
    auto& g = f.place(f.giant(500), {0, 5, 60});
    f.frames(30);
    f.motor->died = true;
    // Two frames let the death take effect before the reference positions are read.
    f.frames(2);
    const float robotZ = r.transform().position().z, giantZ = g.transform().position().z;
    f.frames(30);
    EXPECT_FLOAT_EQ(r.transform().position().z, robotZ);
    EXPECT_LT(g.transform().position().z, giantZ - 0.5f);
}

TEST(GroundRobots, BatchmatesSpreadOutPassThroughEachOtherAndGoOnceThePlayerIsPassed) {
    Enemies f;
    f.motor->enabled = false;  // the robot stands at z = 2
    std::vector<kv::Ref<kv::GameObject>> batch;
    // Cloned directly and not through place(), which would run a frame after each one and give the
    // earlier robots a head start. All four begin at the same point and moment, so any later
    // spread comes from their speeds.
    for (int i = 0; i < 4; ++i) batch.push_back(worldClone(f.robot(100), {0, 3.5f, 12}));
    f.frames(60);
    ASSERT_TRUE(kv::PhysicsWorld::current()->layersIgnore(EnemyMotor::kEnemyLayer, EnemyMotor::kEnemyLayer));
    float lo = 1e9f, hi = -1e9f;
    for (auto& r : batch) {
        ASSERT_TRUE(r);
        // Track height -1 plus half the mover's height of 1.6.
        EXPECT_NEAR(r->transform().position().y, -1.0f + 0.8f, 0.05f) << "fallen onto the track";
        lo = std::min(lo, r->transform().position().z);
        hi = std::max(hi, r->transform().position().z);
    }
    EXPECT_GT(hi - lo, 0.2f) << "each draws its own speed";
    f.frames(60 * 60);
    for (auto& r : batch) EXPECT_FALSE(r) << "gone a second after passing the player";
}

TEST(Pooling, AReusedRobotComesBackWhole) {
    Enemies f;
    // The pool must be awake before the first clone is made, so that the robot is given back to it
    // on death instead of being destroyed for good.
    f.engine->create("Pools").addComponent<ClonePools>();
    f.engine->awakePending();
    set(keys::CHOOSED_CHARACTER, 0);
    // One prefab serves both placements, so the second request can be answered with the clone the
    // first one left behind.
    const kv::Prefab tough = f.robot(120);
    auto& first = f.place(tough, {0, 0, 40});
    kv::Ref<kv::GameObject> firstRef = first;
    auto* points = first.getComponent<EnemyPoint>();
    points->onTriggerEnter(f.tagged("fire2"));
    points->onTriggerEnter(f.tagged("fire2"));
    f.frames(2);
    EXPECT_FALSE(firstRef) << "a released clone's handles test false";
    EXPECT_EQ(ClonePools::current()->pooledCount(), 1u);

    auto& again = f.place(tough, {0, 0, 40});
    EXPECT_EQ(&again, &first) << "the same clone, reused";
    auto* p = again.getComponent<EnemyPoint>();
    EXPECT_EQ(p->counter, 120);
    EXPECT_FALSE(p->Died);
    p->onTriggerEnter(f.tagged("fire"));
    f.frames(1);
    EXPECT_TRUE(again.activeSelf()) << "one hit of 50 leaves 70";
    // The single coin is from the first life; the hit on the reused robot pays nothing because it
    // survives.
    EXPECT_EQ(f.gm->countCoin, 1);
}
