#pragma once
#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// The menu's page switcher: the level page, the character page and the settings panel share one
// area, and the page buttons only set requests that each frame applies to the pages' animations
// and drawing order. (The settings panel's own controls come with the settings work.)
class SettingsMenu : public kv::Component {
public:
    // Sibling positions among the pages' parent: in front of the others, and behind them.
    static constexpr int kFrontPosition = 5;
    static constexpr int kBackPosition = 0;

    kv::Ref<kv::GameObject> settingsPanel;
    kv::Ref<kv::Animator> animSettingsMenu;
    bool settingsShow = false, settingsHide = false;
    kv::Ref<kv::GameObject> levelPage;
    kv::Ref<kv::Animator> animLevelPage;
    bool levelShow = false, levelHide = false;
    kv::Ref<kv::GameObject> characterPage;
    kv::Ref<kv::Animator> animCharacterPage;
    bool characterShow = false, characterHide = false;
    kv::Ref<kv::Animator> animm;
    kv::Ref<kv::GameObject> TYESS;

    void start() override;
    void update() override;

    void settingsMenuShow();
    void settingsMenuHide();
    void levelPageShow();
    void levelPagelHide();
    void characterPageShow();
    void characterPageHide();
};

}  // namespace korvane
