#include "game/state/SplashScreenManager.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/state/SceneList.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

void SplashScreenManager::start() {
    show(fadeBackground);
    setFade(fadeBackground, false);
}

void SplashScreenManager::update() {
    timerLoading += kv::Time::deltaTime();
    if (timerLoading >= timerLoad) setFade(fadeBackground, true);
    // Half a second for the cover to close before the menu replaces the scene.
    if (timerLoading >= timerLoad + 0.5f && !leaving_) {
        leaving_ = true;
        kv::Engine::current().loadScene(sceneName(kMenuScene));
    }
}

}  // namespace korvane
