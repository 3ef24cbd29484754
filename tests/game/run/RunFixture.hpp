/*
 * Builds a small run scene in code so that a test can step the run controller frame by frame. The
 * constructor makes the fixture's own store the current one, the test writes its keys, and
 * startRun registers two scenes, loads the first and steps one frame. Loading calls build, which
 * fills gm and player; frames and runTo then advance the engine by a fixed 1/60 s. Both pointers
 * refer to objects the engine owns, so they are null before startRun and must not be used once the
 * engine is gone.
 */
#pragma once
#include <memory>

#include "game/player/ActivatedSkills.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/theme.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "tests/game/SlotTree.hpp"

namespace korvane::testing {

// A small run scene: the controller with its theme, a passive robot at the scene's starting z
// (its controller is switched off, so only its flags matter), texts, and an in-memory store.
// Stored keys are written before the scene starts, as the command line's --set does.
struct RunFixture {
    kv::PrefsStore store;
    std::unique_ptr<kv::Engine> engine;
    GameManager* gm = nullptr;
    PlayerMotor* player = nullptr;
    static constexpr float kDt = 1.0f / 60.0f;

    RunFixture() { kv::PrefsStore::setCurrent(&store); }
    ~RunFixture() {
        // The engine goes first, while the store is still current, so that a component which
        // touches stored keys as it is destroyed still finds one.
        engine.reset();
        kv::PrefsStore::setCurrent(nullptr);
    }

    void startRun(float playerZ = 2.0f) {
        engine = std::make_unique<kv::Engine>();
        // The builder keeps `this`, so the fixture must stay at one address while the engine
        // lives. playerZ is copied because the argument is gone once startRun returns.
        engine->scenes().add("GamePlay", [this, playerZ](kv::Engine& e) { build(e, playerZ); });
        engine->scenes().add("EndGame", [](kv::Engine& e) { e.create("EndRoot"); });
        engine->loadSceneNow(0);
        frames(1);
    }

    void build(kv::Engine& e, float playerZ) {
        auto& robot = e.create("Robot");
        robot.setTag(tags::Player);
        robot.transform().setLocalPosition({0, 0, playerZ});
        player = &robot.addComponent<PlayerMotor>();
        player->enabled = false;
        auto& manager = e.create("GameManager");
        manager.addComponent<theme>();
        gm = &manager.addComponent<GameManager>();
        auto text = [&](const char* name) -> kv::Text* { return &e.create(name).addComponent<kv::Text>(); };
        gm->distanceText = text("distance");
        gm->levelText = text("levelText");
        gm->level = text("level");
        gm->coins = text("coins");
        gm->Thunder = text("Thunder");
        gm->comebackPrice = text("price");
        gm->notEnoughTextTitle = text("notEnoughTitle");
        gm->notEnoughText = text("notEnoughBody");
        gm->lastDistanceText = text("lastDistance");
        gm->lastCoinsText = text("lastCoins");
        gm->levelGameOverUI = text("levelGameOver");
        auto& section = e.create("ComebackSection");
        addSlots<ComebackChild>(e, section);
        for (kv::GameObject* part : section.children()) part->addComponent<kv::Text>();
        gm->ComebackSection = &section;
        gm->notEnoughSection = &e.create("NotEnough");
        gm->gameOverUI = &e.create("GameOver");
        gm->newBestUI = &e.create("NewBest");
        gm->Chest = &e.create("Chest");
        gm->Chest->setActive(false);
        gm->shareBtn = &e.create("Share");
        auto& pause = e.create("Pause");
        addSlots<PauseChild>(e, pause);
        at(pause, PauseChild::Paused).setActive(false);
        auto& notice = e.create("LevelNotification");
        addSlots<LevelNotificationChild>(e, notice);
        gm->levelNotification = &notice;
        auto& endPanel = e.create("EndPanel");
        endPanel.setTag(tags::CheckpointPanel);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kDt);
    }
    // Runs until the distance passes `metres` or the frame budget ends.
    void runTo(float metres, int budget = 2'000'000) {
        while (gm->countDistance < metres && budget-- > 0) engine->frame(kDt);
    }
    // Goes through the static instance instead of gm and dereferences it unchecked, so a run must
    // have been started.
    GameManager& run() { return *GameManager::instance; }
};

}  // namespace korvane::testing
