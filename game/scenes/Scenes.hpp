/*
 * Declares the builder of each scene and the function that enters them in a scene list by name.
 */
#pragma once
#include "game/state/SceneList.hpp"
#include "platform/core/Scene.hpp"

namespace korvane {

void registerScenes(kv::SceneList& list);

void buildStartUp(kv::Engine& engine);
void buildGameMenu(kv::Engine& engine);
void buildGamePlay(kv::Engine& engine);
void buildEndGame(kv::Engine& engine);
void buildTutorial(kv::Engine& engine);

}  // namespace korvane
