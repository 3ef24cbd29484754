/*
 * Flies a sword along the track towards the robot and settles what it hits. Enabling it finds the
 * robot and the enemy strip, then takes a fresh notice and marker; update moves the sword first,
 * so both show its new position. Contact with the shield or the robot ends the flight, as does
 * passing the robot, after a delay.
 */
#include "game/world/BirdMotor.hpp"

#include "game/common/SceneLookup.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/core/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiRect.hpp"

namespace korvane {

void BirdMotor::onEnable() {
    if (!gameManager)
        if (auto* gm = kv::find(names::GameManager)) gameManager = gm->getComponent<GameManager>();
    if (!controller) controller = gameObject().getComponent<kv::CharacterMover>();
    if (!playerTransform) playerTransform = kv::findWithTag(tags::Player);
    if (auto* p = playerTransform.get(); p && !_player) _player = p->getComponent<PlayerMotor>();
    if (!audioSource) audioSource = gameObject().getComponent<kv::AudioSource>();
    if (!parentNotifEnemies) parentNotifEnemies = kv::findWithTag(tags::NotifEnemies);
    if (auto* strip = parentNotifEnemies.get(); strip && !getNotif)
        getNotif = strip->getComponent<ListNotifiationsHorizontal>();
    leaving_ = spent_ = false;
    // Cleared first, so that when the strip gives no notice, the sword does not go on writing to
    // the one from an earlier flight.
    getNotifObj.reset();
    if (auto* strip = getNotif.get()) {
        strip->CloneUiInformation();
        if (!strip->listNotif.empty() && strip->listNotif.front()) {
            getNotifObj = strip->listNotif.front();
            show(getNotifObj->child(size_t(EnemyNoticeSlot::GiantIcon)), false);
            show(getNotifObj->child(size_t(EnemyNoticeSlot::SwordIcon)), true);
        }
    }
    if (!parentRedTarget) parentRedTarget = kv::findWithTag(tags::GamePlay);
    newRedTarget.reset();
    if (redTarget && parentRedTarget) newRedTarget = worldClone(redTarget, glm::vec3(0), parentRedTarget.get());
}

void BirdMotor::update() {
    // speed is read every frame, so a value set after cloning, as the spawner does, takes effect.
    // At 15, a frame of 0.02 s moves the sword 0.3 units.
    moveVector = {0, 0, -speed};
    if (auto* c = controller.get()) c->move(moveVector * kv::Time::deltaTime());
    const glm::vec3 at = transform().position();
    // Without a robot the gap counts as zero: the sword never counts as having passed, and its
    // marker and notice are dropped below.
    const float playerZ = playerTransform ? playerTransform->transform().position().z : at.z;
    swordPos = at.z - playerZ;
    const ShortText shown = noticeDistanceText(swordPos);
    if (swordPosText != shown.view()) swordPosText.assign(shown.view());
    if (!leaving_ && at.z < playerZ) {
        leaving_ = true;
        worldDestroy(gameObject(), 2);
    }
    // This also holds for every position behind the robot, so a leaving sword skips the label and
    // marker. With the robot at z 100 it starts below 113.
    if (at.z < playerZ + 13) {
        worldDestroy(newRedTarget.get());
        removeNotice(getNotifObj.get());
        return;
    }
    showText(childText(getNotifObj.get(), size_t(EnemyNoticeSlot::Distance)), swordPosText);
    placeMarker(at);
}

// The marker sits where the sword will come through the screen, kept inside the screen's edges
// so a sword too high or too far to see is still announced.
void BirdMotor::placeMarker(glm::vec3 at) {
    kv::GameObject* marker = newRedTarget.get();
    const kv::Camera* cam = mainCamera(camera_);
    kv::UiRect* rect = marker ? markerRect_.get() : nullptr;
    // The cached rect may belong to an earlier flight's marker, so its owner is compared before it
    // is reused.
    if (marker && (!rect || &rect->gameObject() != marker)) {
        rect = marker->getComponent<kv::UiRect>();
        markerRect_ = rect;
    }
    if (!rect || !cam) return;
    const glm::vec3 screen = cam->worldToScreenPoint({0, at.y, at.z});
    // Pixels become canvas units on a 1280 by 720 reference: a 2560 by 1440 screen gives a factor
    // of 2, so size is 1280 by 720.
    const float unit = kv::Canvas::scaleFactorFor({float(kv::Screen::width), float(kv::Screen::height)}, {1280, 720}, 0.5f);
    const glm::vec2 size{float(kv::Screen::width) / unit, float(kv::Screen::height) / unit};
    const glm::vec2 margin = rect->sizeDelta * 0.5f + glm::vec2(8);
    // A point behind the camera has no usable projection, so the marker goes to the centre
    // instead.
    glm::vec2 p = screen.z > 0 ? glm::vec2(screen) / unit : size * 0.5f;
    rect->anchorMin = rect->anchorMax = glm::vec2(0);
    rect->anchoredPosition = glm::clamp(p, margin, size - margin);
}

void BirdMotor::onTriggerEnter(kv::Collider& other) {
    // The first contact with shield or robot decides; a later one, before the sword is gone, can
    // neither kill nor burst again.
    if (spent_) return;
    const kv::GameObject& o = other.gameObject();
    const glm::vec3 at = transform().position();
    if (o.compareTag(tags::Shield)) {
        spent_ = true;
        cloneIfAny(deadEffect, at);
        worldDestroy(newRedTarget.get());
        worldDestroy(gameObject());
    } else if (o.compareTag(tags::Player)) {
        spent_ = true;
        cloneIfAny(sparkEffect, at);
        getPoint();
        cloneIfAny(deadEffect, at);
        worldDestroy(newRedTarget.get());
        worldDestroy(gameObject());
    }
}

void BirdMotor::getPoint() {
    if (auto* p = _player.get()) {
        p->died = true;
        p->attackFly = true;
        p->getFlyTimer = 5;
    }
    if (auto* s = audioSource.get()) {
        s->loop = false;
        s->pitch = kv::Random::decoration().range(1.2f, 1.4f);
        if (!s->isPlaying()) s->play();
    }
}

}  // namespace korvane
