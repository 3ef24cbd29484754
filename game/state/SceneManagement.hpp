#pragma once
#include "platform/core/Component.hpp"

namespace korvane {

// Scene moves bound to buttons. (The menu's start logic joins it with the menu.)
class SceneManagement : public kv::Component {
public:
    void PlayGame();
    void MenuGame();
    void RestartGame();  // reloads the scene that is loaded now
    void TutorialGame();
};

}  // namespace korvane
