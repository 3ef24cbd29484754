#include "game/scenes/Scenes.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/state/FinishedGame.hpp"
#include "game/state/SceneManagement.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/FadeAnimation.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/render/Camera.hpp"

namespace korvane {

// After the last level: the finish is counted, and the player can run again.
void buildEndGame(kv::Engine& e) {
    kv::GameObject& cam = e.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<kv::Camera>().backgroundColor = {0.06f, 0.06f, 0.16f, 1};

    kv::GameObject& flow = e.create("EndGame");
    flow.addComponent<FinishedGame>();
    auto& scenes = flow.addComponent<SceneManagement>();

    kv::GameObject& root = ui::canvas(e, "EndCanvas");
    kv::GameObject& title = ui::fill(e, &root, "Title");
    ui::label(e, &title, "Caption", "ALL 30 LEVELS RUN!", 64, {0.5f, 0.5f}, {1100, 100}, {0, 150}, kv::TextAlign::MiddleCenter,
              ui::kAccent)
        .gameObject()
        .addComponent<kv::PulseAnimation>()
        .amplitude = 0.04f;
    ui::label(e, &root, "Thanks", "The robots salute you.", 32, {0.5f, 0.5f}, {900, 60}, {0, 40});
    kv::Ref<SceneManagement> flowRef = scenes;
    ui::button(e, &root, "PlayAgain", "RUN AGAIN", {0.5f, 0.5f}, {340, 90}, {0, -110}, ui::kGood, "PlayGame", [flowRef] {
        if (auto* s = flowRef.get()) s->PlayGame();
    });
    kv::GameObject& fade = ui::fill(e, &root, "Fade");
    fade.getComponent<kv::UiRect>()->raycastTarget = false;
    auto& img = ui::image(fade, {0, 0, 0, 1});
    auto& anim = fade.addComponent<kv::Animator>();
    anim.setBool("FadeOut", true);
    kv::Ref<kv::Image> ref = img;
    fade.addComponent<kv::FadeAnimation>().onAlpha = [ref](float a) {
        if (auto* i = ref.get()) i->color.a = a;
    };
}

}  // namespace korvane
