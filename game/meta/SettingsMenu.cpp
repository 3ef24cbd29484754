#include "game/meta/SettingsMenu.hpp"

#include "game/common/SceneRefs.hpp"

namespace korvane {

namespace {
kv::Animator* animatorOf(const kv::Ref<kv::GameObject>& o) { return o ? o->getComponent<kv::Animator>() : nullptr; }

void set(const kv::Ref<kv::Animator>& a, const char* name, bool value) {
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
}

void SettingsMenu::settingsMenuShow() {
    settingsShow = true, settingsHide = false;
    levelShow = false, levelHide = true;
    characterShow = false, characterHide = true;
    set(animm, "Hide", true);
    set(animm, "Show", false);
    hide(TYESS);
}

void SettingsMenu::settingsMenuHide() {
    settingsShow = false, settingsHide = true;
    if (!characterShow) characterShow = true, characterHide = false;
    set(animm, "Hide", false);
    set(animm, "Show", true);
    show(TYESS);
}

void SettingsMenu::levelPageShow() {
    if (settingsShow) return;
    levelShow = true, levelHide = false;
    characterShow = false, characterHide = true;
}

void SettingsMenu::levelPagelHide() {
    levelShow = false, levelHide = true;
    if (!characterShow) characterShow = true, characterHide = false;
}

void SettingsMenu::characterPageShow() {
    if (characterShow) return;
    characterShow = true, characterHide = false;
}

void SettingsMenu::characterPageHide() { characterShow = false, characterHide = true; }

void SettingsMenu::update() {
    // Every set flag is applied, in this order, so the page moved to the front last wins.
    if (levelShow) {
        set(animLevelPage, "Play", true), set(animLevelPage, "Hide", false), set(animLevelPage, "Stop", false);
        move(levelPage, kFrontPosition);
    }
    if (characterShow) {
        set(animCharacterPage, "Play", true), set(animCharacterPage, "Hide", false);
        move(characterPage, kFrontPosition);
    }
    if (settingsShow) {
        set(animSettingsMenu, "Play", true), set(animSettingsMenu, "Stop", false), set(animSettingsMenu, "Hide", false);
        move(settingsPanel, kFrontPosition);
    }
    if (settingsHide) {
        move(settingsPanel, kBackPosition);
        set(animSettingsMenu, "Play", false), set(animSettingsMenu, "Stop", false), set(animSettingsMenu, "Hide", true);
    }
    if (levelHide) {
        move(levelPage, kBackPosition);
        set(animLevelPage, "Play", false), set(animLevelPage, "Hide", true), set(animLevelPage, "Stop", false);
    }
    if (characterHide) {
        move(characterPage, kBackPosition);
        set(animCharacterPage, "Play", false), set(animCharacterPage, "Hide", true);
    }
}

}  // namespace korvane
