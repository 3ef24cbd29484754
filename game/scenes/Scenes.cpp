#include "game/scenes/Scenes.hpp"

namespace korvane {

void registerScenes(kv::SceneList& list) {
    list.add("StartUp", nullptr);
    list.add("GameMenu", nullptr);
    list.add("GamePlay", buildGamePlay);
    list.add("EndGame", buildEndGame);
    list.add("Tutorial", nullptr);
}

}  // namespace korvane
