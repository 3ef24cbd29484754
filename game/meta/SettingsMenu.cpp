/*
 * Switches the menu between its settings, level and character pages. Opening or closing a page
 * sets its pair of show and hide flags, and update turns the flags into animator parameters and
 * sibling positions every frame through switchPages. start has to find the three animators first;
 * a page without one still changes position.
 */
#include "game/meta/SettingsMenu.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/state/SceneNames.hpp"

namespace korvane {

namespace {
kv::Animator* animatorOf(const kv::Ref<kv::GameObject>& o) { return o ? o->getComponent<kv::Animator>() : nullptr; }

void set(const kv::Ref<kv::Animator>& a, AnimParam name, bool value) {
    if (auto* p = a.get()) p->setBool(name, value);
}
void move(const kv::Ref<kv::GameObject>& page, int position) {
    if (auto* p = page.get()) p->setSiblingIndex(position);
}
}  // namespace

void SettingsMenu::start() {
    animSettingsMenu = animatorOf(settingsPanel);
    animLevelPage = animatorOf(levelPage);
    animCharacterPage = animatorOf(characterPage);
    startSettings();
}

// Flags both other pages hidden. settingsMenuHide later brings back the character page, even if
// the level page was the one open before.
void SettingsMenu::settingsMenuShow() {
    settingsShow = true, settingsHide = false;
    levelShow = false, levelHide = true;
    characterShow = false, characterHide = true;
    set(animm, params::Hide, true);
    set(animm, params::Show, false);
    hide(TYESS);
}

void SettingsMenu::settingsMenuHide() {
    settingsShow = false, settingsHide = true;
    if (!characterShow) characterShow = true, characterHide = false;
    set(animm, params::Hide, false);
    set(animm, params::Show, true);
    show(TYESS);
}

void SettingsMenu::levelPageShow() {
    // A request made while settings is open is dropped, not queued.
    if (settingsShow) return;
    levelShow = true, levelHide = false;
    characterShow = false, characterHide = true;
}

void SettingsMenu::levelPagelHide() {
    levelShow = false, levelHide = true;
    if (!characterShow) characterShow = true, characterHide = false;
}

// Leaves the level flags alone: with levelShow still set, both pages are raised and the character
// page, handled later in switchPages, ends up in front.
void SettingsMenu::characterPageShow() {
    if (characterShow) return;
    characterShow = true, characterHide = false;
}

void SettingsMenu::characterPageHide() { characterShow = false, characterHide = true; }

void SettingsMenu::update() {
    showStoredQuality();
    switchPages();
    writePendingSave();
}

void SettingsMenu::switchPages() {
    // Every set flag is applied, in this order, so the page moved to the front last wins.
    if (levelShow) {
        set(animLevelPage, params::Play, true), set(animLevelPage, params::Hide, false), set(animLevelPage, params::Stop, false);
        move(levelPage, kFrontPosition);
    }
    if (characterShow) {
        set(animCharacterPage, params::Play, true), set(animCharacterPage, params::Hide, false);
        move(characterPage, kFrontPosition);
    }
    if (settingsShow) {
        set(animSettingsMenu, params::Play, true), set(animSettingsMenu, params::Stop, false), set(animSettingsMenu, params::Hide, false);
        move(settingsPanel, kFrontPosition);
    }
    // A hide flag stays set until its page is shown again, so these steps repeat each frame with
    // the same values.
    if (settingsHide) {
        move(settingsPanel, kBackPosition);
        set(animSettingsMenu, params::Play, false), set(animSettingsMenu, params::Stop, false), set(animSettingsMenu, params::Hide, true);
    }
    if (levelHide) {
        move(levelPage, kBackPosition);
        set(animLevelPage, params::Play, false), set(animLevelPage, params::Hide, true), set(animLevelPage, params::Stop, false);
    }
    if (characterHide) {
        move(characterPage, kBackPosition);
        set(animCharacterPage, params::Play, false), set(animCharacterPage, params::Hide, true);
    }
}

}  // namespace korvane
