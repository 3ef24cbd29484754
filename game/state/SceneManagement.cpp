#include "game/state/SceneManagement.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneList.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

void SceneManagement::start() {
    if (kv::Engine::current().activeScene().index != kMenuScene) return;
    // A run left while paused or in slow motion must not carry its frozen clock or its muted
    // sound into the menu, where the loading screen waits on game time.
    kv::Time::setTimeScale(1);
    kv::AudioListener::setVolume(1);
    if (has(keys::PlayerName)) {
        setText(playerNameText, get(keys::PlayerName));
        hide(nameEntryPanel);
    } else {
        show(nameEntryPanel);
    }
}

void SceneManagement::PlayGame() { kv::Engine::current().loadScene(sceneName(kRunScene)); }
void SceneManagement::MenuGame() { kv::Engine::current().loadScene(sceneName(kMenuScene)); }
void SceneManagement::RestartGame() { kv::Engine::current().loadScene(kv::Engine::current().activeScene().index); }
void SceneManagement::TutorialGame() { kv::Engine::current().loadScene(sceneName(kTutorialScene)); }

}  // namespace korvane
