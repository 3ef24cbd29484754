#include "game/scenes/Scenes.hpp"
#include "game/scenes/menu/MenuKit.hpp"
#include "game/state/Login.hpp"
#include "game/state/SceneNames.hpp"
#include "game/state/SplashScreenManager.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/render/Camera.hpp"

namespace korvane {

namespace {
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
    kv::GameObject& band = menu::node(e, &root, "Band", {0.5f, 0.5f}, {2000, 8}, {0, -70});
    ui::image(band, ui::kAccent);
    menu::label(e, &root, "Title", "KORVANE", 120, {0.5f, 0.5f}, {1100, 150}, {0, 40}, kv::TextAlign::MiddleCenter,
              ui::kAccent)
        .gameObject()
        .addComponent<kv::PulseAnimation>()
        .amplitude = 0.02f;
    menu::label(e, &root, "Tagline", "Three robots. Thirty levels. One long track.", menu::kBodyText, {0.5f, 0.5f},
              {1100, 40}, {0, -120});
    kv::Text& status = menu::label(e, &root, "Status", "", menu::kSmallText, {0.5f, 0}, {900, 30}, {0, 40},
                                 kv::TextAlign::MiddleCenter, glm::vec4(0));
    status.shadow = false;  // the sign-in's own line: it holds the address, it is not for reading
    kv::GameObject& signIn = menu::label(e, &root, "LoginButton", "Signing in is not available here", menu::kSmallText,
                                       {0.5f, 0}, {900, 30}, {0, 80}, kv::TextAlign::MiddleCenter, menu::kDim)
                                 .gameObject();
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
