#pragma once
#include "platform/core/Scene.hpp"

namespace korvane {

// The scene list in its fixed order: the game addresses the menu by position 1 and gives the
// scene at position 4 its constant base speed. Scenes not built yet keep their places.
enum SceneIndex { kStartUpScene = 0, kMenuScene = 1, kRunScene = 2, kEndScene = 3, kTutorialScene = 4 };

void registerScenes(kv::SceneList& list);

void buildGamePlay(kv::Engine& engine);
void buildEndGame(kv::Engine& engine);

}  // namespace korvane
