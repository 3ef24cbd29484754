/*
 * Enters each scene in the list as a name and its builder; a new scene must keep the index order
 * here too.
 */
#include "game/scenes/Scenes.hpp"

namespace korvane {

void registerScenes(kv::SceneList& list) {
    // In the order of SceneIndex.
    list.add(std::string(sceneName(kStartUpScene)), buildStartUp);
    list.add(std::string(sceneName(kMenuScene)), buildGameMenu);
    list.add(std::string(sceneName(kRunScene)), buildGamePlay);
    list.add(std::string(sceneName(kEndScene)), buildEndGame);
    list.add(std::string(sceneName(kTutorialScene)), buildTutorial);
}

}  // namespace korvane
