#include "game/state/SceneManagement.hpp"

#include "game/state/SceneList.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

void SceneManagement::PlayGame() { kv::Engine::current().loadScene(sceneName(kRunScene)); }
void SceneManagement::MenuGame() { kv::Engine::current().loadScene(sceneName(kMenuScene)); }
void SceneManagement::RestartGame() { kv::Engine::current().loadScene(kv::Engine::current().activeScene().index); }
void SceneManagement::TutorialGame() { kv::Engine::current().loadScene(sceneName(kTutorialScene)); }

}  // namespace korvane
