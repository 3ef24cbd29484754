/*
 * Announces a skill at level 10 and another at level 20, holding the run while the panel is up.
 * Each frame update counts time for a raised flag and calls showNotif after a second; closeNotif
 * releases the hold and clears the flags, which this code never raises itself.
 */
#include "game/player/ActivatedSkills.hpp"

#include "game/common/SceneLookup.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/run/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

void ActivatedSkills::start() {
    if (auto* p = notificationWingsActivated.get()) p->setActive(false);
    // Expected on the same game object. Without it the level reads as 0 and update announces
    // nothing.
    gmScript = gameObject().getComponent<GameManager>();
    if (auto* f = fadeBackground.get()) f->setActive(true);
    setFade(fadeBackground, false);
}

void ActivatedSkills::update() {
    const int level = gmScript ? gmScript->dificultLevel : 0;
    if (level == 10 && showNotification) {
        timerShow += kv::Time::deltaTime();
        if (timerShow >= 1)
            showNotif(0, "Magic Boot Activated!", "Tap continuously to fly, after 5x taps you will fall.");
    }
    if (level == 20 && showNotification2) {
        timerShow += kv::Time::deltaTime();
        if (timerShow >= 1) showNotif(1, "Wings Activated!", "Tap continuously to fly as high as you can.");
    }
}

// Runs again each frame until closeNotif clears the flag, as the timer stays past its second even
// with time stopped. Whatever is added here must therefore bear repeating.
void ActivatedSkills::showNotif(int icon, const char* title, const char* description) {
    if (gmScript) gmScript->holdRun(RunHold::Announcement);
    else kv::Time::setTimeScale(0);
    kv::GameObject* panel = notificationWingsActivated.get();
    if (panel) {
        panel->setActive(true);
        if (kv::GameObject* icons = childAt(panel, SkillPanelChild::Icons)) {
            if (auto* i0 = childAt(icons, SkillIconsChild::Boot)) i0->setActive(icon == 0);
            if (auto* i1 = childAt(icons, SkillIconsChild::Wings)) i1->setActive(icon == 1);
        }
    }
    setFade(fadeBackground, true);
    if (auto* t = Title.get()) t->text = title;
    if (auto* d = Description.get()) d->text = description;
    if (icon == 0) timerShow = 2;
}

void ActivatedSkills::closeNotif() {
    // Both announcements share this timer, so it must return to 0 for the later one to wait its
    // own second.
    timerShow = 0;
    showNotification = false;
    showNotification2 = false;
    setFade(fadeBackground, false);
    // What else holds the run (an introduction still up, the player's pause) keeps holding it.
    if (gmScript) gmScript->releaseRun(RunHold::Announcement);
    else kv::Time::setTimeScale(1);
    if (auto* p = notificationWingsActivated.get()) p->setActive(false);
}

}  // namespace korvane
