/*
 * Builds the start-up screen in code: a camera, a canvas with the title art, and one object that
 * carries both the splash timer and the sign-in. The two components share the cover made on the
 * canvas, and the sign-in is also given the status line and the button line, so those objects have
 * to exist before the wiring at the end. The sign-in is queued last, once its fields are filled.
 */
#include "game/scenes/Scenes.hpp"
#include "game/scenes/menu/MenuKit.hpp"
#include "game/state/Login.hpp"
#include "game/state/SceneNames.hpp"
#include "game/state/SplashScreenManager.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/render/Camera.hpp"

namespace korvane {

namespace {
// showSeconds and signInTimeout end up in fields of the same name, timerLoad, on two different
// components: 0.5 on the splash and 3.0 on the sign-in.
struct StartUpTuning {
    float showSeconds = 0.5f;  // the sign-in answers first on a machine without an account
    float fadeSeconds = 0.3f;
    float signInTimeout = 3.0f;
};
}  // namespace

// The start-up screen: the game's name while the game-services sign-in is tried, then the menu.
void buildStartUp(kv::Engine& e) {
    const StartUpTuning tune;
    kv::GameObject& cam = e.create("Main Camera");
    cam.setTag(tags::MainCamera);
    cam.addComponent<kv::Camera>().backgroundColor = {0.05f, 0.06f, 0.12f, 1};

    kv::GameObject& root = ui::canvas(e, "StartUpCanvas");
    ui::image(ui::fill(e, &root, "Backdrop"), {0.05f, 0.06f, 0.12f, 1});
    // Offsets count from the middle of the canvas: the title sits at 40, this line at -70 and the
    // tagline at -120, so the line runs between the two texts.
    kv::GameObject& band = ui::node(e, {.parent = &root, .name = "Band", .anchor = {0.5f, 0.5f}, .size = {2000, 8},
                                        .offset = {0, -70}});
    ui::image(band, ui::kAccent);
    ui::label(e, {.parent = &root, .name = "Title", .text = "KORVANE", .fontSize = 120, .anchor = {0.5f, 0.5f},
                  .size = {1100, 150}, .offset = {0, 40}, .align = kv::TextAlign::MiddleCenter, .color = ui::kAccent})
        .gameObject()
        .addComponent<kv::PulseAnimation>()
        .amplitude = 0.02f;
    ui::label(e, {.parent = &root, .name = "Tagline", .text = "Three robots. Thirty levels. One long track.",
                  .fontSize = menu::kBodyText, .anchor = {0.5f, 0.5f}, .size = {1100, 40}, .offset = {0, -120}});
    // The colour is zero in every channel, alpha included, so whatever text is put here stays
    // invisible.
    kv::Text& status = ui::label(e, {.parent = &root, .name = "Status", .text = "", .fontSize = menu::kSmallText,
                                     .anchor = {0.5f, 0}, .size = {900, 30}, .offset = {0, 40},
                                     .align = kv::TextAlign::MiddleCenter, .color = glm::vec4(0)});
    status.shadow = false;  // the sign-in's own line: it holds the address, it is not for reading
    kv::GameObject& signIn = ui::label(e, {.parent = &root, .name = "LoginButton",
                                           .text = "Signing in is not available here", .fontSize = menu::kSmallText,
                                           .anchor = {0.5f, 0}, .size = {900, 30}, .offset = {0, 80},
                                           .align = kv::TextAlign::MiddleCenter, .color = menu::kDim})
                                 .gameObject();
    // One cover serves both components below, so a change to it by either is seen by the other.
    kv::GameObject& cover = menu::fade(e, &root, tune.fadeSeconds);

    kv::GameObject& flow = e.create("StartUp");
    auto& splash = flow.addComponent<SplashScreenManager>();
    splash.fadeBackground = cover;
    splash.timerLoad = tune.showSeconds;
    auto& login = flow.addComponent<Login>();
    login.statusAuthText = status;
    login.LoginButton = signIn;
    login.fadeBackground = cover;
    login.timerLoad = tune.signInTimeout;
    // The scene starts the sign-in itself, as soon as it is running.
    login.invoke(&Login::AuthenticateUser, 0.0f);
}

}  // namespace korvane
