#include "game/state/SceneManagement.hpp"

#include "platform/core/Engine.hpp"

namespace korvane {

void SceneManagement::PlayGame() { kv::Engine::current().loadScene("GamePlay"); }
void SceneManagement::MenuGame() { kv::Engine::current().loadScene("GameMenu"); }
void SceneManagement::RestartGame() { kv::Engine::current().loadScene(kv::Engine::current().activeScene().index); }
void SceneManagement::TutorialGame() { kv::Engine::current().loadScene("Tutorial"); }

}  // namespace korvane
