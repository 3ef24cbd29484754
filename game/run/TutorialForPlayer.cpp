/*
 * Steps the tutorial by the object's z position and by a trigger zone. Both change the one global
 * time scale: the fire lesson sets 0.1 until the fire button's handler restores 1, and the zone
 * sets 0.5 on entry and 1 on exit.
 */
#include "game/run/TutorialForPlayer.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void TutorialForPlayer::update() {
    const float z = transform().position().z;
    // Without the flag, the next frame would slow time again after the button had restored it.
    if (z >= kFireLesson && !once) {
        once = true;
        show(enemy);
        show(button);
        kv::Time::setTimeScale(0.1f);  // slow motion until the fire button is pressed
    }
    if (z >= kFireStops)
        if (auto* c = fireControl.get()) c->cancelAllInvokes();
    if (z >= kFireGone) {
        if (auto* c = fireControl.get()) c->enabled = false;
        hide(button);
    }
    if (z >= kSecondTarget) show(enemy1);
}

void TutorialForPlayer::OnclickFireButton() { kv::Time::setTimeScale(1); }

void TutorialButtonUltimate::start() {
    if (get(keys::PlayTutorial) <= 1)
        for (const auto& b : buttonUltimate) hide(b);
}

void TutorialButtonUltimate::onTriggerEnter(kv::Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    const int chosen = get(keys::CHOOSED_CHARACTER);
    // A stored character outside 0 to 2 has no button here, but the zone still slows the game.
    if (chosen >= 0 && chosen < 3) show(buttonUltimate[size_t(chosen)]);
    kv::Time::setTimeScale(0.5f);
}

void TutorialButtonUltimate::onTriggerExit(kv::Collider&) { kv::Time::setTimeScale(1); }

}  // namespace korvane
