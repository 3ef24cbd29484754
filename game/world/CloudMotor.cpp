/*
 * Turns one touch of the robot into a notice, a slowdown, a flight ban and a Battery burn, then
 * removes the cloud. The burn itself runs in CloudBurnPoint on the robot's child, which outlives
 * the cloud; a cloud left behind untouched is removed after a delay.
 */
#include "game/world/CloudMotor.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/CloudBurnPoint.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void CloudMotor::onEnable() {
    if (!player) player = playerTransform = kv::findWithTag(tags::Player);
    if (auto* p = player.get(); p && !_player) _player = p->getComponent<PlayerMotor>();
    if (!parentNotifEnemies) parentNotifEnemies = kv::findWithTag(tags::NotifSpell);
    if (auto* strip = parentNotifEnemies.get(); strip && !getNotif)
        getNotif = strip->getComponent<ListNotifiationsHorizontal>();
    itemName = "Black Cloud";
    // Reset here because a cloud enabled again would otherwise ignore the robot and never schedule
    // its removal.
    leaving_ = spent_ = false;
}

void CloudMotor::update() {
    if (leaving_) return;
    const kv::GameObject* robot = playerTransform.get();
    if (robot && transform().position().z < robot->transform().position().z) {
        leaving_ = true;
        worldDestroy(gameObject(), 5);
    }
}

// A cloud hit already running keeps its notice and its slowdown; the burn still grows.
void CloudMotor::getNotifSpell() {
    PlayerMotor* p = _player.get();
    if (!p || p->attackFly) return;
    if (auto* strip = getNotif.get()) {
        strip->CloneUiInformation();
        if (!strip->listNotif.empty() && strip->listNotif.front()) {
            getNotifObj = strip->listNotif.front();
            getNotifObj->name = itemName;
            p->listCloudlNotif.insert(p->listCloudlNotif.begin(), getNotifObj);
            show(getNotifObj->child(3), true);
        }
    }
    p->decreaseSpeedActive();
}

void CloudMotor::onTriggerEnter(kv::Collider& other) {
    if (spent_ || !other.gameObject().compareTag(tags::Player)) return;
    spent_ = true;
    // Must come before attackFly is set below: getNotifSpell returns early on that flag, and the
    // first hit would bring neither notice nor slowdown.
    getNotifSpell();
    PlayerMotor* p = _player.get();
    if (p) {
        if (kv::GameObject* storm = p->gameObject().findChild(names::StormCloudEffect)) {
            storm->setActive(true);
            if (auto* burn = storm->getComponent<CloudBurnPoint>()) {
                burn->burningPoint = true;
                // The time restarts while the count adds up: a second cloud with 2 seconds left
                // gives 5 seconds again, not 7, but raises cloudCountHit from 1 to 2.
                burn->timeBurn = CloudBurnPoint::kBurnSeconds;
                burn->cloudCountHit += 1;
            }
        }
        p->getFlyTimer = p->attackDuration;
        p->countCloud += 1;
    }
    if (auto* touching = other.gameObject().getComponent<PlayerMotor>()) {
        touching->attackFly = true;
        touching->getFlyTimer = 5;
    }
    if (p) {
        const glm::vec3 at = p->transform().position();
        // The smoke is cloned at the robot, then set to height -2 whatever the robot's own height,
        // and it outlasts the cloud.
        if (kv::GameObject* smoke = cloneIfAny(blackEffect, at)) {
            smoke->transform().setPosition({at.x, -2, at.z});
            worldDestroy(*smoke, 3);
        }
    }
    worldDestroy(gameObject());
}

}  // namespace korvane
