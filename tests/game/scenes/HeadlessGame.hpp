#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "game/state/SceneList.hpp"
#include "platform/core/Engine.hpp"
#include "tests/support/TempDir.hpp"

namespace korvane::testing {

// A scene of the game as the command line builds it: headless, on a fresh store, with a fixed
// seed, the stored keys written first and the command line's presses.
struct HeadlessGame {
    TempDir store{"scene"};
    std::filesystem::path dir = store.path();
    std::unique_ptr<Game> game;
    explicit HeadlessGame(unsigned long long seed, std::vector<std::pair<std::string, std::string>> sets = {},
                          std::vector<ScriptedAction> presses = {}, SceneIndex scene = kRunScene) {
        Options o;
        o.headless = true;
        o.seed = seed;
        o.dataDir = dir.string();
        o.sets = std::move(sets);
        o.presses = std::move(presses);
        o.scene = std::string(sceneName(scene));
        game = std::make_unique<Game>(o);
        std::string error;
        EXPECT_TRUE(game->setUp(error)) << error;
    }
    ~HeadlessGame() { game.reset(); }
    kv::Engine& engine() { return game->engine(); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) game->engine().frame(dt);
    }
    // Frames with the command line's presses, counted from 1 as the command line counts them.
    void steps(int n) {
        for (int i = 0; i < n; ++i) game->step(1.0f / 60.0f);
    }
};

}  // namespace korvane::testing
