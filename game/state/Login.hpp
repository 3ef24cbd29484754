#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// The game-services sign-in of the start-up screen. Whichever comes first, its result or its
// timer, moves the game on to the menu; a failed sign-in still goes on, as it must on a machine
// without an account.
class Login : public kv::Component {
public:
    kv::Ref<kv::Text> statusAuthText;
    kv::Ref<kv::GameObject> LoginButton;
    kv::Ref<kv::GameObject> fadeBackground;
    float timerLoad = 3.0f;
    float timerLoading = 0;

    void start() override;
    void update() override;
    void AuthenticateUser();
    // The sign-in's completion: success carries the player's e-mail address.
    void onAuthenticated(bool success, const std::string& email);

private:
    kv::Routine waitForSignIn();
    bool leaving_ = false;
    void goToMenu();
};

}  // namespace korvane
