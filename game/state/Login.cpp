/*
 * Runs two ways out of the start-up screen side by side: a timer advanced in update and a sign-in
 * coroutine. Both end in goToMenu, which lets just the first one load the menu. The sign-in's
 * outcome also sets the status label, and the saved EMAIL is read back from that label.
 */
#include "game/state/Login.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/state/SceneList.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SignInStandIn.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

void Login::start() {
    show(fadeBackground);
    setFade(fadeBackground, false);
    hide(LoginButton);
    setText(statusAuthText, "email save");
}

void Login::update() {
    timerLoading += kv::Time::deltaTime();
    // With timerLoad at its default of 3, the cover gets half a second to close.
    if (timerLoading >= 2.5f) setFade(fadeBackground, true);
    if (timerLoading >= timerLoad) goToMenu();
}

void Login::AuthenticateUser() { startRoutine(waitForSignIn()); }

kv::Routine Login::waitForSignIn() {
    // The answer takes a moment, as a real sign-in over the network would; real time, so a
    // paused game does not hold it up.
    co_await kv::realtime(signInStandIn::kAnswerSeconds);
    const signInStandIn::Result r = signInStandIn::authenticate();
    onAuthenticated(r.success, r.email);
}

void Login::onAuthenticated(bool success, const std::string& email) {
    if (success) {
        setText(statusAuthText, email);
        set(keys::EMAIL, textOf(statusAuthText));
        setFade(fadeBackground, true);
    } else {
        show(LoginButton);
        set(keys::EMAIL, textOf(statusAuthText));
    }
    goToMenu();
}

void Login::goToMenu() {
    // The timer condition stays true on later frames, so without this flag the menu could be
    // loaded again.
    if (leaving_) return;
    leaving_ = true;
    kv::Engine::current().loadScene(sceneName(kMenuScene));
}

}  // namespace korvane
