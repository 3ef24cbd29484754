/*
 * Builds the end scene: a camera, a flow object that counts the finish and changes scenes, and a
 * canvas with the texts, two buttons and a fade. Both buttons are bound to the same scene
 * component, and the back action clicks the menu button instead of calling that component itself.
 * The fade is a black image over the whole canvas whose alpha an animation callback writes.
 */
#include "game/scenes/Scenes.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/state/FinishedGame.hpp"
#include "game/state/SceneManagement.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/FadeAnimation.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ButtonNavigator.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

// After the last level: the finish is counted, and the player can run again.
void buildEndGame(kv::Engine& e) {
    kv::GameObject& cam = e.create("Main Camera");
    cam.setTag(tags::MainCamera);
    cam.addComponent<kv::Camera>().backgroundColor = {0.06f, 0.06f, 0.16f, 1};

    kv::GameObject& flow = e.create("EndGame");
    flow.addComponent<FinishedGame>();
    // Both buttons bind to this component, so it has to exist before they are built.
    auto& scenes = flow.addComponent<SceneManagement>();

    kv::GameObject& root = ui::canvas(e, "EndCanvas");
    kv::GameObject& title = ui::fill(e, &root, "Title");
    // The builder returns the text component, so the chain steps to its object to add the pulse,
    // which then sits on the caption and not on the full-size title node.
    ui::label(e, {.parent = &title,
                  .name = "Caption",
                  .text = "ALL 30 LEVELS RUN!",
                  .fontSize = 64,
                  .anchor = {0.5f, 0.5f},
                  .size = {1100, 100},
                  .offset = {0, 150},
                  .align = kv::TextAlign::MiddleCenter,
                  .color = ui::kAccent})
        .gameObject()
        .addComponent<kv::PulseAnimation>()
        .amplitude = 0.04f;
    ui::label(e, {.parent = &root,
                  .name = "Thanks",
                  .text = "The robots salute you.",
                  .fontSize = 32,
                  .anchor = {0.5f, 0.5f},
                  .size = {900, 60},
                  .offset = {0, 40}});
    // Half the width is 170, so at offset 190 this button spans 20 to 360 right of the centre. The
    // menu button mirrors it on the left, which leaves a gap of 40 between them.
    ui::button(e, {.parent = &root,
                   .name = "PlayAgain",
                   .caption = "RUN AGAIN",
                   .anchor = {0.5f, 0.5f},
                   .size = {340, 90},
                   .offset = {190, -110},
                   .color = ui::kGood,
                   .onClick = KORVANE_BIND(scenes, PlayGame)});
    // The Battery of a whole run waits to be spent: the menu is one press away, not a restart.
    kv::Button& menu = ui::button(e, {.parent = &root,
                                      .name = "Menu",
                                      .caption = "MENU",
                                      .anchor = {0.5f, 0.5f},
                                      .size = {340, 90},
                                      .offset = {-190, -110},
                                      .color = ui::kCool,
                                      .onClick = KORVANE_BIND(scenes, MenuGame)});
    // Arrows and Enter choose as on the menu; Escape goes to the menu.
    kv::Ref<kv::Button> toMenu = menu;
    // The callback outlives this function, so it keeps a reference object and looks the button up
    // again at each call.
    root.addComponent<kv::ButtonNavigator>().onBack = [toMenu] {
        kv::UiSystem* ui = kv::UiSystem::current();
        if (kv::Button* b = toMenu.get(); b && ui) ui->click(*b);
    };
    kv::GameObject& fade = ui::fill(e, &root, "Fade");
    // The fade covers both buttons, and as a raycast target it would take the pointer from them
    // even when fully transparent.
    fade.getComponent<kv::UiRect>()->raycastTarget = false;
    auto& img = ui::image(fade, {0, 0, 0, 1});
    auto& anim = fade.addComponent<kv::Animator>();
    anim.setBool(params::FadeOut, true);
    kv::Ref<kv::Image> ref = img;
    // Only the alpha is written, so the image stays black at every step. The image is looked up at
    // each call, and nothing happens once it is gone.
    fade.addComponent<kv::FadeAnimation>().onAlpha = [ref](float a) {
        if (auto* i = ref.get()) i->color.a = a;
    };
}

}  // namespace korvane
