#pragma once
#include <memory>
#include <string>

#include "game/state/SceneList.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// The menu's loading screen: covers the menu, fades its music and loads the run (or the tutorial
// while it has not been played) with a bar that follows the load.
class LoadingBarScript : public kv::Component {
public:
    std::string LoadingSceneName{sceneName(kRunScene)};
    std::string LoadingSceneTutorial{sceneName(kTutorialScene)};
    kv::Ref<kv::GameObject> loadingBackground;
    kv::Ref<kv::GameObject> leftSideUi, rightSideUi;
    kv::Ref<kv::Slider> sliderBar;
    kv::Ref<kv::Text> loadingText;
    kv::Ref<kv::AudioSource> backsound;
    kv::Ref<kv::AudioSource> startGameSound;
    bool fadeOutSound = false;
    float fadeOutSoundTimer = 1.0f;
    kv::Ref<kv::GameObject> UIConfirmationTutorial;
    int getTutorial = 0;
    bool loadScene = false;
    bool tutorial = false;
    // Every control under it stops answering once a load has begun.
    kv::Ref<kv::GameObject> menuRoot;

    void start() override;
    void update() override;

    void goLoading();
    void goTutorial();
    void getTutorialButton();
    void CancelTutorialButton();

    // For the dump: the scene on its way in and the load's own progress.
    const std::string& sceneBeingLoaded() const { return loadingScene_; }
    float progress() const;

private:
    void beginLoading();
    void freezeMenu();
    kv::Routine loadAsync(std::string scene);

    std::string loadingScene_;
    std::shared_ptr<kv::AsyncLoad> operation_;
};

}  // namespace korvane
