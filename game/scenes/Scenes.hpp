#pragma once
#include "game/state/SceneList.hpp"
#include "platform/core/Scene.hpp"

namespace korvane {

void registerScenes(kv::SceneList& list);

void buildGamePlay(kv::Engine& engine);
void buildEndGame(kv::Engine& engine);

}  // namespace korvane
