/*
 * Turns the combo's numbers into what the player sees. kill() only changes the count, the timer
 * and a flag; update() then spends the timer and drives the panel, its labels and the animator
 * from them. start() looks up those labels and the animator through the panel, so the panel has to
 * be set before it runs.
 */
#include "game/player/countKilled.hpp"

#include "game/common/SceneLookup.hpp"
#include "game/common/ShortText.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

namespace {
// The grade by combo length; counts between the bands keep the grade reached last.
const char* gradeFor(int kills) {
    if (kills >= 30) return "Zembrax!!!!";
    if (kills >= 20) return "Legendary!!!";
    if (kills >= 15) return "Fantastic!!";
    if (kills == 10 || kills == 11) return "Awesome!";
    if (kills >= 5 && kills <= 7) return "Cool!";
    return nullptr;
}
}  // namespace

void countKilled::setShown(bool shown) {
    if (auto* a = anim.get()) {
        a->setBool(params::Show, shown, showLook_);
        a->setBool(params::Hide, !shown, hideLook_);
    }
}

void countKilled::start() {
    gmScript = gameObject().getComponent<GameManager>();
    if (auto* panel = killingPanel.get()) {
        panel->setActive(false);
        if (auto* c = childAt(panel, KillComboChild::Count)) textCountKill = c->getComponent<kv::Text>();
        if (auto* g = childAt(panel, KillComboChild::Grade)) textGradeKill = g->getComponent<kv::Text>();
        anim = panel->getComponent<kv::Animator>();
    }
    setShown(false);
}

void countKilled::kill() {
    countKilling += 1;
    timerShow = 1.2f;
    animShow = !animShow;
}

void countKilled::update() {
    setShown(animShow);
    if (countKilling >= 1) {
        timerShow -= kv::Time::deltaTime();
        if (countKilling >= 5) showKillingPanel = true;
    }
    if (showKillingPanel) {
        if (auto* panel = killingPanel.get()) panel->setActive(true);
        showText(textCountKill, ShortText().whole(countKilling).add("x Crushed!").view());
        if (const char* grade = gradeFor(countKilling)) showText(textGradeKill, grade);
        // The panel flag still holds here, so the count goes back to zero in the same update in
        // which the block below hides the panel.
        if (timerShow <= 0) countKilling = 0;
    }
    if (timerShow <= 0) {
        showKillingPanel = false;
        if (auto* panel = killingPanel.get()) panel->setActive(false);
        timerShow = 0;
    }
    // A kill sets 1.2, so the animator is told to show for at most the first 0.4 s. The panel
    // itself stays active down to zero, which leaves 0.8 s for the hiding look.
    if (timerShow <= 0.8f) setShown(false);
}

}  // namespace korvane
