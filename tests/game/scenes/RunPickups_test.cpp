// What the run scene gives the player besides fights: diamonds on the track and the banked
// Battery shown where it is spent.
#include <gtest/gtest.h>

#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/world/Diamond.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/world/GroundManager.hpp"
#include "game/world/SpawnItems.hpp"
#include "game/world/coin.hpp"
#include "game/common/Spawn.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/ui/Text.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"

using namespace korvane;

namespace {
struct PlainRun : korvane::testing::HeadlessGame {
    explicit PlainRun(std::vector<std::pair<std::string, std::string>> sets) : HeadlessGame(11, returning(std::move(sets))) {
        // Nothing but the track and the robot.
        engine().findComponent<EnemySpawn>()->enabled = false;
        engine().findComponent<SpawnItems>()->enabled = false;
    }
    static std::vector<std::pair<std::string, std::string>> returning(std::vector<std::pair<std::string, std::string>> sets) {
        for (const KeyInfo& k : allKeys())
            if (k.name.starts_with("SHOW_NOTIF_")) sets.emplace_back(std::string(k.name), "3");
        return sets;
    }
    PlayerMotor& robot() { return *engine().findComponentIncludingInactive<PlayerMotor>(); }
    // Lays every tile of the main list once, ahead of the robot, and lets them start.
    std::vector<Diamond*> layEveryTile() {
        auto& ground = *engine().findComponent<GroundManager>();
        for (int i = 0; i < int(ground.mainTiles.size()); ++i) ground.SpawnTile(i);
        frames(1);
        std::vector<Diamond*> shown;
        for (kv::GameObject* o : engine().objects())
            if (auto* d = o->getComponent<Diamond>(); d && o->activeInHierarchy() && o->parent()) shown.push_back(d);
        return shown;
    }
};
}  // namespace

TEST(RunPickups, DiamondsLieOnTheTrackOnAFirstTryAndTheRobotCollectsThem) {
    for (const char* tries : {"0", "2"}) {
        SCOPED_TRACE(std::string("TRY ") + tries);
        PlainRun run({{"TRY", tries}, {"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", "12"}});
        run.frames(2);
        std::vector<Diamond*> diamonds = run.layEveryTile();
        if (std::string(tries) != "0") {
            EXPECT_TRUE(diamonds.empty()) << "a restart hides them";
            continue;
        }
        ASSERT_GE(diamonds.size(), 2u);
        // Each hangs over the lane and above the ground, where a jump passes.
        for (Diamond* d : diamonds) {
            const glm::vec3 p = d->transform().position();
            EXPECT_FLOAT_EQ(p.x, 0.0f);
            EXPECT_GT(p.y, 0.0f);
        }
        // The robot passing through one takes it through the physics, once.
        kv::Ref<kv::GameObject> taken = diamonds[0]->gameObject();
        run.robot().transform().setPosition(diamonds[0]->transform().position());
        run.frames(3);
        EXPECT_EQ(get(keys::Collect), 1);
        EXPECT_FALSE(taken && taken->activeInHierarchy());
    }
}

// The banked total shows on the comeback offer (what a comeback is paid from) and on the game-over
// panel, with the run's Battery already added, and follows the balance when a comeback is bought.
TEST(RunPickups, TheBankedBatteryShowsOnTheComebackOfferAndTheGameOverPanel) {
    const struct {
        const char* level;
        bool comeback;
    } cases[] = {{"4", true}, {"5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("level ") + c.level);
        PlainRun run({{"COINS", "500"}, {"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", c.level}});
        run.frames(2);
        GameManager& gm = *GameManager::instance;
        gm.countCoin = 7;
        run.robot().died = true;
        run.frames(90);
        kv::GameObject* panel = c.comeback ? gm.ComebackSection.get() : gm.gameOverUI.get();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeSelf());
        coin* label = panel->getComponentInChildren<coin>();
        ASSERT_NE(label, nullptr);
        const kv::Text* text = label->gameObject().getComponent<kv::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(label->gameObject().activeInHierarchy());
        EXPECT_EQ(text->text, "507");
        set(keys::COINS, 107);
        run.frames(1);
        EXPECT_EQ(text->text, "107");
    }
}

// Ten thunder items make a charge, and a death empties the gauge: the run's item mix has to bring
// them often enough that a player who takes every item earns a charge inside one run.
TEST(RunPickups, APlayerWhoTakesEveryItemEarnsAThunderChargeWithinAFewMinutes) {
    float totalSeconds = 0;
    const unsigned long long seeds[] = {1, 2, 3, 4, 5};
    for (unsigned long long seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        korvane::testing::HeadlessGame run(seed, PlainRun::returning({}));
        run.engine().findComponent<EnemySpawn>()->enabled = false;
        run.frames(2);
        PlayerMotor& robot = *run.engine().findComponentIncludingInactive<PlayerMotor>();
        robot.enabled = false;  // it stands and lives; the items come to it
        float seconds = 0;
        for (; seconds < 240 && robot.coolDownUltimate < 1; seconds += 1.0f / 60) {
            run.frames(1);
            for (kv::GameObject* o : run.engine().objects()) {
                if (!o->activeInHierarchy() || !o->name.starts_with("item")) continue;
                if (auto* reach = o->getComponent<kv::SphereCollider>(); reach && reach->isTrigger)
                    o->transform().setPosition(robot.transform().position() - reach->center);
            }
        }
        EXPECT_GE(robot.coolDownUltimate, 1.0f) << "no charge after " << seconds << " s";
        robot.enabled = true;
        run.frames(1);
        EXPECT_EQ(get(keys::Thunder), 1) << "the full gauge becomes a charge";
        totalSeconds += seconds;
    }
    EXPECT_LE(totalSeconds / std::size(seeds), 180.0f) << "on average";
}

// Every pick-up is heard when the robot takes it: shield, boot and wings flash with the pick-up
// sound, health likewise, thunder cracks. The robot stands still (no footsteps); one more voice must
// sound on the frame the item is taken than before it.
TEST(RunPickups, EveryPickUpIsHeardWhenTaken) {
    PlainRun run({});
    run.frames(2);
    auto* audio = run.engine().system<kv::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    PlayerMotor& robot = run.robot();
    robot.enabled = false;
    const std::vector<kv::Prefab>& items = run.engine().findComponentIncludingInactive<SpawnItems>()->items;
    ASSERT_FALSE(items.empty());
    for (const kv::Prefab& item : items) {
        SCOPED_TRACE(item.name);
        run.frames(120);  // the last one's sounds have ended
        const size_t before = audio->voiceCount();
        kv::GameObject& o = spawn(item, robot.transform().position() + glm::vec3(0, 0, 30));
        kv::GameObject* reach = &o;
        for (kv::GameObject* c : o.children())
            if (auto* s = c->getComponent<kv::SphereCollider>(); s && s->isTrigger) reach = c;
        auto* sphere = reach->getComponent<kv::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        reach->transform().setPosition(robot.transform().position() - sphere->center);
        bool taken = false, heard = false;
        for (int f = 0; f < 5 && !heard; ++f) {
            run.frames(1);
            taken |= !o.activeInHierarchy() || o.destroyed();
            heard |= taken && audio->voiceCount() > before;
        }
        EXPECT_TRUE(taken) << "the robot did not take it";
        EXPECT_TRUE(heard) << "taken in silence";
    }
}
