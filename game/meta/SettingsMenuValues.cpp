/*
 * Moves the volumes between the saved state, the mixer and the sliders, and runs the quality list,
 * the data reset and the reduced flashing switch. A slider move reaches the mixer at once but
 * stays in volumeSave or volumeEffectSave until SaveSettings raises the saved flag and
 * writePendingSave stores both. Cancelling reads the stored volumes back through Default. The
 * quality level, by contrast, is applied and stored as soon as it is chosen.
 */
#include "game/meta/SettingsMenu.hpp"

#include "game/common/ReducedFlashing.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/meta/SavedSettings.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneList.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/QualitySettings.hpp"

// The settings panel of the menu object: what the sliders, the quality list and the panel's
// buttons do.

namespace korvane {

namespace {
kv::Slider* sliderOn(const kv::Ref<kv::GameObject>& panel) {
    return panel ? panel->getComponentInChildren<kv::Slider>(true) : nullptr;
}
void showReducedFlashing(const kv::Ref<kv::Text>& label) { setText(label, reducedFlashing() ? "ON" : "OFF"); }
}  // namespace

void SettingsMenu::startSettings() {
    // The time scale is global, so a menu opened after a freeze would otherwise stay at 0.
    kv::Time::setTimeScale(1);
    // The sliders must be found before Default runs, or only the mixer would get the stored
    // volumes.
    musicSlider = sliderOn(musicSliderPanel);
    effectSlider = sliderOn(effectSliderPanel);
    Default();
    hide(resetConfirmation);
    showReducedFlashing(reducedFlashingText);
}

// The sliders, and through them the mixer, back to what is stored.
void SettingsMenu::Default() {
    SetVolume(get(keys::volumeMain));
    SetVolumeEffect(get(keys::volumeEffect));
}

void SettingsMenu::SaveSettings() {
    saved = true;
    settingsMenuHide();
}

void SettingsMenu::CancelSettings() {
    Default();
    settingsMenuHide();
}

void SettingsMenu::SetVolume(float volume) {
    if (audioMixer) audioMixer->setFloat(keys::volumeMain.name, volume);
    volumeSave = volume;
    // Moving the slider without notifying keeps its change handler from calling back into this
    // method.
    if (auto* s = musicSlider.get()) s->setValueWithoutNotify(volume);
}

void SettingsMenu::SetVolumeEffect(float volumeEffects) {
    if (audioEffect) audioEffect->setFloat(keys::volumeEffect.name, volumeEffects);
    volumeEffectSave = volumeEffects;
    if (auto* s = effectSlider.get()) s->setValueWithoutNotify(volumeEffects);
}

void SettingsMenu::setGraphicQuality() {
    if (!dropdown) return;
    setGraphic = dropdown->value();
    kv::QualitySettings::setQualityLevel(setGraphic);
    set(keys::Graphic, setGraphic);
}

void SettingsMenu::askResetData() { show(resetConfirmation); }
void SettingsMenu::cancelResetData() { hide(resetConfirmation); }

// Everything saved goes, and the menu is opened again so that it reads as on a first launch.
void SettingsMenu::ResetData() {
    // The deletion comes first, so that applySavedSettings works on the emptied store.
    kv::Prefs::deleteAll();
    hide(resetConfirmation);
    applySavedSettings();
    kv::Log::write("Reset");
    kv::Engine::current().loadScene(sceneName(kMenuScene));
}

void SettingsMenu::toggleReducedFlashing() {
    set(keys::REDUCED_FLASHING, reducedFlashing() ? 0 : 1);
    showReducedFlashing(reducedFlashingText);
}

void SettingsMenu::showStoredQuality() {
    const int stored = get(keys::Graphic);
    // A stored level outside 0 to 2 leaves the list as it is, and so does one the list already
    // shows.
    if (auto* d = dropdown.get(); d && stored >= 0 && stored <= 2 && d->value() != stored) d->setValue(stored);
}

void SettingsMenu::writePendingSave() {
    if (!saved) return;
    set(keys::volumeMain, volumeSave);
    set(keys::volumeEffect, volumeEffectSave);
    if (dropdown) set(keys::Graphic, dropdown->value());
    kv::Prefs::flush();
    // Clearing the flag makes one press of save write once, however often this is called.
    saved = false;
    kv::Log::write("Saved");
}

}  // namespace korvane
