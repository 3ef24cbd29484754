#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// Scene moves bound to buttons, and the menu's start: the player's name, or the place to give one.
class SceneManagement : public kv::Component {
public:
    kv::Ref<kv::Text> playerNameText;
    kv::Ref<kv::GameObject> nameEntryPanel;

    void start() override;

    void PlayGame();
    void MenuGame();
    void RestartGame();  // reloads the scene that is loaded now
    void TutorialGame();
};

}  // namespace korvane
