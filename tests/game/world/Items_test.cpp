/*
 * Checks what the run's pickups do to the robot and how short-lived objects return to their pools.
 * Most item tests place a trigger on the robot, run two frames so that the physics reports the
 * contact and the item acts, then read the motor's timers, the notice lists and whether the item
 * still exists. The pooling tests first create a pool object and wake it, then take the same
 * prefab through several lives and look for anything left over from the life before. Handles of
 * type kv::Ref serve as witnesses throughout: they turn false once their object is gone or
 * released.
 */
#include <gtest/gtest.h>

#include "../player/MotorFixture.hpp"
#include "game/common/Lifetime.hpp"
#include "game/common/Spawn.hpp"
#include "game/meta/OwnedCountButton.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/world/Diamond.hpp"
#include "game/world/EnemySound.hpp"
#include "game/world/Helthbar.hpp"
#include "game/world/ItemThunder.hpp"
#include "game/world/ShieldItemMotor.hpp"
#include "game/world/SpawnItems.hpp"
#include "game/world/SpeedItemMotor.hpp"
#include "game/world/wingsItem.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "game/world/WorldClone.hpp"

using namespace korvane;
using korvane::testing::MotorFixture;

namespace {
// The motor's track with a power strip whose notices have the six children the run screen's do.
struct ItemFixture : MotorFixture {
    ListNotifiationsHorizontal* strip = nullptr;

    // The strip is found by its tag and needs its notice prefab before the first pickup, so both
    // are set before the frame that ends the constructor.
    ItemFixture() {
        kv::GameObject& powers = engine->create("PowerNotices");
        powers.setTag("NotifSpell");
        strip = &powers.addComponent<ListNotifiationsHorizontal>();
        strip->notificationEnemies = {"Notice", [](kv::Engine& e) -> kv::GameObject& {
                                          kv::GameObject& n = e.create("Notice");
                                          // Only the first and last parts start out shown. An icon
                                          // such as child 1 is therefore visible only if a pickup
                                          // switched it on.
                                          for (int i = 0; i < 6; ++i) e.create("part", &n).setActive(i == 0 || i == 5);
                                          return n;
                                      }};
        frames(1);
    }
    // An item with its trigger, placed on the robot unless told otherwise.
    template <class T>
    T& item(const std::string& name) {
        // The name is part of the test: the boot item behaves differently for "itemShoe" and
        // "itemShoe(Clone)".
        kv::GameObject& o = engine->create(name);
        auto& trigger = o.addComponent<kv::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.6f;
        // Sits exactly at the robot's position, so the 0.6 trigger overlaps it at the next physics
        // step without the item having to fall or the robot to run.
        o.transform().setLocalPosition(motor->transform().position());
        return o.addComponent<T>();
    }
};
}  // namespace

TEST(SpawnItems, WithAFixedIntervalAnItemComesEveryTenSecondsHighAheadOfTheRobot) {
    MotorFixture f;
    auto& spawner = f.gm->gameObject().addComponent<SpawnItems>();
    // Equal limits leave nothing to chance, so the arrival frames can be predicted.
    spawner.minTimeSpawn = spawner.maxTimeSpawn = 10;
    spawner.items = {{"itemShield", [](kv::Engine& e) -> kv::GameObject& { return e.create("itemShield"); }}};
    std::vector<int> at;
    size_t seen = 0;
    // 31 s are 1860 frames: room for items near frames 600, 1200 and 1800, while a fourth would
    // need 2400.
    for (int frame = 1; frame <= 60 * 31; ++frame) {
        f.frames(1);
        const auto made = [&] {
            size_t n = 0;
            for (auto* o : f.engine->objects()) n += o->name == "itemShield(Clone)";
            return n;
        }();
        // The position is checked in the very frame the item appears, since robot and item may
        // both move afterwards.
        if (made > seen) {
            at.push_back(frame);
            seen = made;
            const glm::vec3 robot = f.motor->transform().position();
            kv::GameObject* newest = nullptr;
            for (auto* o : f.engine->objects())
                if (o->name == "itemShield(Clone)") newest = o;
            EXPECT_NEAR(newest->transform().position().z, robot.z + 40, 0.5f);
            EXPECT_NEAR(newest->transform().position().y, robot.y + 7, 0.01f);
        }
    }
    ASSERT_EQ(at.size(), 3u);
    // The tolerance grows with each item, 2, 3 and then 4 frames, because a timer that ends a
    // frame late delays all the items after it.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 600 * int(i + 1), int(i + 2)) << "item " << i;
    f.motor->died = true;
    f.frames(700);
    EXPECT_EQ(seen, 3u) << "no items for a dead robot";
}

TEST(Items, AShieldTakenTwiceRestartsItsTimeWithOneNotice) {
    ItemFixture f;
    f.item<ShieldItemMotor>("itemShield");
    f.frames(2);
    ASSERT_TRUE(f.motor->shieldActive);
    ASSERT_EQ(f.motor->listShieldlNotif.size(), 1u);
    EXPECT_EQ(f.motor->listShieldlNotif[0]->name, "Shield");
    EXPECT_TRUE(f.motor->listShieldlNotif[0]->child(1)->activeSelf()) << "the shield icon";
    // A second passes so that the timer is clearly below its full duration before the second
    // shield. Had that shield not restarted it, the check below would miss by about 1 s against a
    // tolerance of 0.05.
    f.frames(60);
    f.item<ShieldItemMotor>("itemShield");
    f.frames(2);
    EXPECT_NEAR(f.motor->timeShield, f.motor->durationShield, 0.05f);
    EXPECT_EQ(f.motor->listShieldlNotif.size(), 1u);
    EXPECT_EQ(f.strip->listNotif.size(), 1u);
}

TEST(Items, ABootFromTheSpawnerDropsItsNoticeAndOneFromATileKeepsIt) {
    // Everything but the name is the same in both passes, so the name alone decides whether the
    // notice stays.
    for (const auto& [name, keeps] : {std::pair{"itemShoe(Clone)", false}, std::pair{"itemShoe", true}}) {
        ItemFixture f;
        f.setLevel(3);
        f.frames(1);
        f.item<SpeedItemMotor>(name);
        f.frames(2);
        ASSERT_TRUE(f.motor->SSActive) << name;
        EXPECT_FLOAT_EQ(f.motor->speed, f.motor->currentSpeed + f.motor->superSpeed) << name;
        EXPECT_EQ(f.motor->listBootlNotif.size(), 1u) << name;
        // One more frame lets the removal take effect. The list keeps its one entry either way;
        // what changes is whether the handle in it still leads to a notice.
        f.frames(1);
        EXPECT_EQ(bool(f.motor->listBootlNotif[0]), keeps) << name;
    }
}

TEST(Items, ABootDuringSuperSpeedOnlyRestartsTheTimer) {
    ItemFixture f;
    f.setLevel(3);
    f.frames(1);
    // The running boost is set up by hand, with 1 s left, so no earlier pickup has put a notice on
    // the strip.
    f.motor->SSActive = true;
    f.motor->superSpeedTimer = 1;
    f.motor->speed = 42;  // whatever the running boost gave
    f.item<SpeedItemMotor>("itemShoe");
    f.frames(2);
    EXPECT_NEAR(f.motor->superSpeedTimer, f.motor->superSpeedDuration, 0.05f);
    // A second boost added on top would have changed the odd value set above.
    EXPECT_FLOAT_EQ(f.motor->speed, 42);
    EXPECT_TRUE(f.strip->listNotif.empty());
}

TEST(Items, WingsThunderHealthAndTheirItemsGo) {
    ItemFixture f;
    auto& bar = f.engine->create("Bar").addComponent<kv::Image>();
    bar.fillAmount = 0.3f;
    f.motor->Healthbar = &bar;
    // Handles and not plain pointers, because the items are expected to be destroyed during the
    // frames that follow and a pointer would dangle.
    kv::Ref<kv::GameObject> wings = f.item<wingsItem>("itemWings").gameObject();
    kv::Ref<kv::GameObject> thunder = f.item<ItemThunder>("itemThunder").gameObject();
    kv::Ref<kv::GameObject> health = f.item<Helthbar>("itemHealth").gameObject();
    f.frames(2);
    EXPECT_TRUE(f.motor->FlySkillItem);
    EXPECT_NEAR(f.motor->itemFlyTimer, 5, 0.05f);
    EXPECT_FLOAT_EQ(f.motor->coolDownUltimate, 0.1f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    // False only when all three are gone; a single surviving item makes it fail.
    EXPECT_FALSE(wings || thunder || health);
}

TEST(Items, TheDiamondShowsOnlyOnAFirstTryAndCountsIntoCollect) {
    // With 4 collected beforehand, a first try ends at 5 and the diamond is gone; on a later try
    // the count stays 4 and the object survives its contact with the robot.
    for (int tries : {0, 1}) {
        ItemFixture f;
        set(keys::TRY, tries);
        set(keys::Collect, 4);
        kv::Ref<kv::GameObject> diamond = f.item<Diamond>("Diamond").gameObject();
        f.frames(2);
        EXPECT_EQ(get(keys::Collect), tries == 0 ? 5 : 4) << "TRY " << tries;
        EXPECT_EQ(bool(diamond), tries != 0) << "a hidden diamond stays";
    }
}

TEST(OwnedCountButton, PressableOnlyWhileOwnedAndItsKeyPressesIt) {
    ItemFixture f;
    auto& o = f.engine->create("BoostButton");
    auto& button = o.addComponent<kv::Button>();
    int pressed = 0;
    button.onClick.push_back([&] { ++pressed; });
    auto& check = o.addComponent<Check>();
    check.boost = &f.engine->create("Count").addComponent<kv::Text>();
    check.shortcut = kv::Key::E;
    set(keys::Boost, 0);
    // Pressed while none are owned: the key must respect the button's state and not call its
    // handlers directly.
    f.input->press(kv::Key::E);
    f.frames(1);
    // Released so that the next press counts as a new one and not as a key still held.
    f.input->release(kv::Key::E);
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(check.boost->text, "0");
    EXPECT_EQ(pressed, 0);
    set(keys::Boost, 2);
    // The button needs this frame to read the new count and become pressable before the key goes
    // down.
    f.frames(1);
    f.input->press(kv::Key::E);
    f.frames(1);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(check.boost->text, "2");
    EXPECT_EQ(pressed, 1);
}

// Bursts and bolts ask for their own removal as they appear; from a pool, that must hold in
// every life, not only the first, or used effects pile up, invisible and still running.
TEST(Pooling, AnEffectThatTimesItselfGoesBackToItsPoolInEveryLife) {
    MotorFixture f;
    f.engine->create("Pools").addComponent<ClonePools>();
    // Waking the pool makes it the current one; it has to happen before the first spawn, or there
    // is no pool for that clone to return to.
    f.engine->awakePending();
    const kv::Prefab flash{"Flash", [](kv::Engine& e) -> kv::GameObject& {
                               kv::GameObject& o = e.create("Flash");
                               // 0.2 s are 12 frames, so the 20 frames run in each life leave time
                               // for the removal to complete.
                               o.addComponent<Lifetime>().seconds = 0.2f;
                               return o;
                           }};
    kv::GameObject* first = nullptr;
    for (int life = 0; life < 3; ++life) {
        kv::GameObject& o = spawn(flash, {0, 0, 10});
        if (!first) first = &o;
        EXPECT_EQ(&o, first) << "life " << life << ": the same clone again";
        f.frames(20);
        EXPECT_FALSE(o.activeSelf()) << "life " << life;
        // Exactly one waiting clone means the same object came back each time and no second one
        // was built.
        EXPECT_EQ(ClonePools::current()->pooledCount(), 1u) << "life " << life;
    }
}

TEST(Pooling, AKillSoundReusedKeepsOneSource) {
    MotorFixture f;
    f.engine->create("Pools").addComponent<ClonePools>();
    f.engine->awakePending();
    const kv::Prefab sound{"KillSound", [](kv::Engine& e) -> kv::GameObject& {
                               kv::GameObject& o = e.create("KillSound");
                               // The prefab adds no audio source of its own, so the one counted
                               // below comes from the component. Adding one in every life would
                               // give 2, then 3.
                               o.addComponent<EnemySound>();
                               return o;
                           }};
    for (int life = 0; life < 3; ++life) {
        kv::GameObject& o = spawn(sound, {0, 0, 10});
        f.frames(70);  // it removes itself after a second
        std::vector<kv::AudioSource*> sources;
        // The clone is switched off in its pool by now, so inactive objects have to be included in
        // the search.
        o.getComponentsInChildren(sources, true);
        EXPECT_EQ(sources.size(), 1u) << "life " << life;
    }
}

// A notice goes back to its pool when its time is up or its owner takes it down, and the next one
// handed out is that same object, looking as its template built it: none of the last owner's
// icons, text, bar or place on the strip carried over, and handles to its last life let go.
TEST(Pooling, AReusedNoticeStartsAsItsTemplateBuiltIt) {
    ItemFixture f;
    f.engine->create("Pools").addComponent<ClonePools>();
    f.engine->awakePending();
    // A smaller notice than the fixture's, with one child for each kind of state that could leak:
    // visibility, text and fill. The y of -30 gives the root a position to return to.
    f.strip->notificationEnemies = {"Notice", [](kv::Engine& e) -> kv::GameObject& {
                                        kv::GameObject& n = e.create("Notice");
                                        n.transform().setLocalPosition({0, -30, 0});
                                        e.create("Icon", &n).setActive(false);
                                        e.create("Label", &n).addComponent<kv::Text>("1x");
                                        e.create("Bar", &n).addComponent<kv::Image>();
                                        return n;
                                    }};
    // The two ways a notice can end, by its own lifetime and by its owner's call, must both hand
    // it back clean. The second pass also starts with clones that have already been used.
    for (const bool timedOut : {true, false}) {
        f.strip->CloneUiInformation();
        f.strip->CloneUiInformation();  // the second sits lower on the strip
        kv::Ref<kv::GameObject> lower = f.strip->listNotif.front();
        ASSERT_TRUE(lower);
        // The plain pointers are kept only to compare identity later; the handle `lower` is what
        // shows the release.
        kv::GameObject* used = lower.get();
        kv::GameObject* upper = f.strip->listNotif.back().get();
        // One step of 70 below the template's -30.
        EXPECT_FLOAT_EQ(used->transform().localPosition().y, -100) << "stacked under the first";
        // Each child is now changed from what the template built, so anything not restored shows
        // up in the checks after reuse.
        used->child(0)->setActive(true);
        used->child(1)->getComponent<kv::Text>()->text = "7x";
        used->child(2)->getComponent<kv::Image>()->fillAmount = 0.25f;
        if (timedOut)
            f.frames(int(ListNotifiationsHorizontal::kLifetime * 60) + 5);
        else {
            removeNotice(upper);
            removeNotice(used);
            f.frames(2);
        }
        EXPECT_FALSE(lower) << "timed out " << timedOut << ": a released notice is gone to its holders";
        // Either outcome will do: the list has been cleared, or its entry no longer leads to a
        // notice.
        EXPECT_TRUE(f.strip->listNotif.empty() || !f.strip->listNotif.front());
        f.frames(1);
        f.strip->CloneUiInformation();
        kv::GameObject* again = f.strip->listNotif.front().get();
        ASSERT_TRUE(again);
        // Both notices are waiting in the pool and the order in which it hands them out is left
        // open, so either may come back.
        EXPECT_TRUE(again == used || again == upper) << "timed out " << timedOut << ": from the pool";
        EXPECT_EQ(ClonePools::current()->pooledCount(), 1u) << "timed out " << timedOut << ": the other one waits";
        // The strip is empty again, so the notice belongs at the template's height and not at the
        // -100 it may have had before.
        EXPECT_FLOAT_EQ(again->transform().localPosition().y, -30) << "timed out " << timedOut;
        EXPECT_FALSE(again->child(0)->activeSelf()) << "timed out " << timedOut;
        EXPECT_EQ(again->child(1)->getComponent<kv::Text>()->text, "1x") << "timed out " << timedOut;
        EXPECT_FLOAT_EQ(again->child(2)->getComponent<kv::Image>()->fillAmount, 1.0f) << "timed out " << timedOut;
        // Put back before the next pass so that its two notices start on an empty strip.
        removeNotice(again);
        f.frames(2);
    }
}
