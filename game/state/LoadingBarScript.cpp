/*
 * Takes the menu into a game or tutorial scene behind a loading screen. goLoading and goTutorial
 * both pass through beginLoading, which sets loadScene so that later presses are ignored, and then
 * start the loadAsync routine that moves the bar. Meanwhile update lowers the music, frame by
 * frame, for as long as fadeOutSound is set.
 */
#include "game/state/LoadingBarScript.hpp"

#include <algorithm>
#include <cmath>

#include "game/common/SceneRefs.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Button.hpp"

namespace korvane {

namespace {
void setSides(const kv::Ref<kv::GameObject>& side) {
    if (auto* o = side.get())
        if (auto* a = o->getComponent<kv::Animator>()) {
            a->setBool(params::Hide, true);
            a->setBool(params::Show, false);
        }
}
}  // namespace

void LoadingBarScript::start() {
    hide(loadingBackground);
    if (auto* bar = sliderBar.get()) bar->gameObject().setActive(false);
    hide(UIConfirmationTutorial);
}

void LoadingBarScript::update() {
    getTutorial = get(keys::PlayTutorial);
    if (!fadeOutSound) return;
    // The value drops by 100 a second, so a fall from 0 to -60 takes 0.6 s. On the last step it is
    // clamped and the flag cleared, but the volume is still set once more, to exactly -60.
    fadeOutSoundTimer -= 100.0f * kv::Time::deltaTime();
    if (fadeOutSoundTimer <= -60.0f) {
        fadeOutSoundTimer = -60.0f;
        fadeOutSound = false;
    }
    if (auto* music = backsound.get()) music->setVolume(fadeOutSoundTimer);
}

void LoadingBarScript::goLoading() {
    if (loadScene) return;  // one press, one load
    beginLoading();
    // An absent key reads as 0, so both 0 and 1 lead to the tutorial.
    if (get(keys::PlayTutorial) > 1) {
        startRoutine(loadAsync(LoadingSceneName));
    } else {
        tutorial = true;
        startRoutine(loadAsync(LoadingSceneTutorial));
    }
}

void LoadingBarScript::goTutorial() {
    if (loadScene) return;
    hide(UIConfirmationTutorial);
    beginLoading();
    startRoutine(loadAsync(LoadingSceneTutorial));
}

void LoadingBarScript::getTutorialButton() {
    if (!loadScene) show(UIConfirmationTutorial);
}

void LoadingBarScript::CancelTutorialButton() { hide(UIConfirmationTutorial); }

void LoadingBarScript::beginLoading() {
    show(loadingBackground);
    fadeOutSound = true;
    setSides(leftSideUi);
    setSides(rightSideUi);
    setFade(loadingBackground, true);
    if (auto* s = startGameSound.get()) s->playOneShot(s->clip);
    loadScene = true;
    setText(loadingText, "0 %");
    freezeMenu();
}

void LoadingBarScript::freezeMenu() {
    kv::GameObject* root = menuRoot.get();
    if (!root) return;
    std::vector<kv::Button*> buttons;
    root->getComponentsInChildren(buttons, true);
    for (kv::Button* b : buttons) b->interactable = false;
}

float LoadingBarScript::progress() const {
    if (!operation_) return 0;
    // A raw progress of 0.45 shows as 0.5, and 0.9 or more as 1.
    return std::clamp(operation_->progress / 0.9f, 0.0f, 1.0f);
}

// The name is taken by value so that it lives in the routine's own frame across the waits.
kv::Routine LoadingBarScript::loadAsync(std::string scene) {
    loadingScene_ = scene;
    // For this second operation_ is not yet set by this call, and the text stays at "0 %".
    co_await kv::seconds(1.0);
    operation_ = kv::Engine::current().loadSceneAsync(scene);
    if (!operation_) co_return;
    while (!operation_->isDone) {
        if (auto* bar = sliderBar.get()) {
            bar->gameObject().setActive(true);
            bar->setValue(progress());
        }
        setText(loadingText, std::to_string(int(progress() * 100.0f)) + "%");
        co_await kv::nextFrame();
    }
}

}  // namespace korvane
