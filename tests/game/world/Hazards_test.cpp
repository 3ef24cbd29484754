/*
 * Drives the robot, the kill zone and the traps through their trigger handlers and checks wear,
 * death and slowed time. Most tests call onTriggerEnter directly, so a hit lands exactly when the
 * test wants it, and then run frames for what takes time: flashes, banking, the delayed kill and
 * removals. A fresh MotorFixture for each case keeps wear and prefs from leaking into the next.
 */
#include <gtest/gtest.h>

#include "../player/MotorFixture.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/TrapController.hpp"
#include "game/world/slowTime.hpp"
#include "platform/core/Time.hpp"

using namespace korvane;
using korvane::testing::MotorFixture;

namespace {
// Makes a new trigger object on each call, named after its tag. The engine owns it, so the
// reference holds only as long as the engine does.
kv::BoxCollider& tagged(kv::Engine& e, Tag tag) {
    auto& o = e.create(tag);
    o.setTag(tag);
    auto& c = o.addComponent<kv::BoxCollider>();
    c.isTrigger = true;
    return c;
}
}  // namespace

TEST(TrapWear, WarningAndDeathComeAtTheTrapCountOfEachCharacter) {
    const struct {
        int character, warnAt, dieAt;
    } cases[] = {{0, 4, 6}, {1, 5, 7}, {2, 6, 10}};
    for (auto c : cases) {
        MotorFixture f;
        auto& bar = f.engine->create("Bar").addComponent<kv::Image>();
        auto& warning = f.engine->create("Warning");
        warning.setActive(false);
        f.motor->Healthbar = &bar;
        f.motor->HealthbarAnimaiton = &warning;
        f.motor->choosedNumCharacter = c.character;
        kv::BoxCollider& trap = tagged(*f.engine, tags::Urban_trace);
        int warnedAt = 0, diedAt = 0;
        // Hits come without frames between them, so only their number counts. The loop ends at the
        // first death. Twelve is above the highest expected count of 10, and a robot that never
        // dies leaves diedAt at 0, which fails the check.
        for (int n = 1; n <= 12 && !diedAt; ++n) {
            f.motor->onTriggerEnter(trap);
            if (!warnedAt && warning.activeSelf()) warnedAt = n;
            if (f.motor->died) diedAt = n;
        }
        EXPECT_EQ(warnedAt, c.warnAt) << "character " << c.character;
        EXPECT_EQ(diedAt, c.dieAt) << "character " << c.character;
    }
}

TEST(TrapWear, TheBootIgnoresWearButNotCrystalsAndTheFlashEndsInTheNormalLook) {
    MotorFixture f;
    auto& bar = f.engine->create("Bar").addComponent<kv::Image>();
    f.motor->Healthbar = &bar;
    auto body = kv::Material::create("Body");
    // One material fills all three slots, so the flash can be read from it whichever slot is in
    // use.
    f.motor->mat1 = {body, body, body};
    f.motor->SSActive = true;
    f.motor->onTriggerEnter(tagged(*f.engine, tags::Urban_trace));
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    f.motor->onTriggerEnter(tagged(*f.engine, tags::Enemy));
    EXPECT_FALSE(f.motor->died);
    f.motor->SSActive = false;
    f.motor->onTriggerEnter(tagged(*f.engine, tags::Urban_trace));
    f.frames(1);
    EXPECT_TRUE(body->isKeywordEnabled("_EMISSION")) << "the hurt flash starts";
    // Five flashes of 0.22 s take 1.1 s, or 66 frames, so 80 leaves some room. A cn of 0 shows
    // that the flash count was reset for the next hit.
    f.frames(80);  // five flashes of 0.22 s
    EXPECT_FALSE(body->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(f.motor->cn, 0);
    f.motor->SSActive = true;
    f.motor->onTriggerEnter(tagged(*f.engine, tags::TRAP_CRYSTAL));
    EXPECT_TRUE(f.motor->died);
}

// died stays true over many frames, so the run has to be banked once and not once a frame: 10
// coins saved and 5 collected make 15, still 15 after 30 more frames.
TEST(Death, CountsOnceBanksAndDeactivatesTheRobot) {
    MotorFixture f;
    set(keys::COINS, 10);
    f.gm->countCoin = 5;
    f.motor->died = true;
    f.frames(3);
    EXPECT_EQ(get(keys::GameCounter), 1);
    EXPECT_EQ(get(keys::COINS), 15);
    EXPECT_FALSE(f.motor->gameObject().activeSelf());
    f.frames(30);
    EXPECT_EQ(get(keys::GameCounter), 1);
    EXPECT_EQ(get(keys::COINS), 15);
}

TEST(KillZone, SlowsTimeThenKills) {
    MotorFixture f;
    auto& zone = f.engine->create("Zone");
    auto& z = zone.addComponent<slowTime>();
    f.engine->awakePending();
    f.frames(1);
    z.onTriggerEnter(*f.motor->controller);
    f.frames(1);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.3f);
    EXPECT_FALSE(f.motor->died);
    // At a scale of 0.3, 0.2 s of game time takes about 0.67 s of real time, or 40 frames, so 45
    // is just enough. The kill must also put the scale back to 1.
    f.frames(45);  // 0.2 s of game time at 0.3
    EXPECT_TRUE(f.motor->died);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
}

TEST(Traps, BreakOnTheRobotOrItsShieldOnly) {
    MotorFixture f;
    auto& trap = f.engine->create("Trap");
    auto& tc = trap.addComponent<TrapController>();
    // The Ref turns false once the trap is destroyed, so it can be tested afterwards where a plain
    // reference could not.
    kv::Ref<kv::GameObject> ref = trap;
    f.engine->awakePending();
    f.frames(1);
    tc.onTriggerEnter(tagged(*f.engine, tags::Ground));
    f.frames(1);
    EXPECT_TRUE(ref);
    tc.onTriggerEnter(tagged(*f.engine, tags::Shield));
    f.frames(1);
    EXPECT_FALSE(ref);
}
