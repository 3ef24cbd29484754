/*
 * Once the player enters the trigger, update holds the time scale at 0.3 until timerSlow reaches
 * 0.2, then restores it and marks the player as died.
 */
#include "game/world/slowTime.hpp"

#include "game/player/PlayerMotor.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void slowTime::start() {
    player = kv::findWithTag(tags::Player);
    if (auto* p = player.get()) _player = p->getComponent<PlayerMotor>();
    timerSlow = 0;
    slowPlay = false;  // a tile laid again starts with nobody fallen in
}

void slowTime::onTriggerEnter(kv::Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    slowPlay = true;
    timerSlow = 0;
}

void slowTime::update() {
    if (!slowPlay) return;
    kv::Time::setTimeScale(0.3f);
    timerSlow += kv::Time::deltaTime();
    if (timerSlow >= 0.2f) {
        kv::Time::setTimeScale(1);
        // slowPlay stays true, so later updates reach this branch again; 2 keeps the timer past
        // the threshold.
        timerSlow = 2;
        if (auto* p = _player.get()) p->died = true;
    }
}

}  // namespace korvane
