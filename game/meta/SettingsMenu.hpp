#pragma once
#include "game/common/GameMixer.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// The menu's page switcher: the level page, the character page and the settings panel share one
// area, and the page buttons only set requests that each frame applies to the pages' animations
// and drawing order. It also runs the settings panel's controls (SettingsMenuValues.cpp).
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

    // The settings panel: volumes in the mixer's decibels, the quality level, reduced flashing.
    kv::AudioMixer* audioMixer = &gameMixer();   // "volumeMain"
    kv::AudioMixer* audioEffect = &gameMixer();  // "volumeEffect"
    kv::Ref<kv::GameObject> musicSliderPanel, effectSliderPanel;
    kv::Ref<kv::Slider> musicSlider, effectSlider;
    float volumeSave = 0, volumeEffectSave = 0;
    bool saved = false;
    int setGraphic = 2;
    kv::Ref<kv::Dropdown> dropdown;
    kv::Ref<kv::GameObject> resetConfirmation;  // asked before every saved thing is deleted
    kv::Ref<kv::Text> reducedFlashingText;      // "ON" / "OFF"

    void start() override;
    void update() override;

    void Default();
    void SaveSettings();
    void CancelSettings();
    void SetVolume(float volume);
    void SetVolumeEffect(float volumeEffects);
    void setGraphicQuality();
    void askResetData();
    void cancelResetData();
    void ResetData();
    void toggleReducedFlashing();

    void settingsMenuShow();
    void settingsMenuHide();
    void levelPageShow();
    void levelPagelHide();
    void characterPageShow();
    void characterPageHide();

private:
    void startSettings();
    void switchPages();
    void showStoredQuality();
    void writePendingSave();
};

}  // namespace korvane
