#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "game/world/WorldClone.hpp"

namespace kv {
class Camera;
class UiRect;
}  // namespace kv

namespace korvane {

class GameManager;
class ListNotifiationsHorizontal;
class PlayerMotor;

// A flying sword: flies straight at the robot, counts its distance down in the enemy strip and
// shows its height with a red marker on the screen's edge. It kills the robot it touches; the
// shield breaks it.
class BirdMotor : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override { out.insert(out.end(), {&sparkEffect, &deadEffect, &redTarget}); }
    kv::Ref<kv::GameObject> playerTransform;
    kv::Ref<PlayerMotor> _player;
    kv::Ref<kv::CharacterMover> controller;
    glm::vec3 moveVector{0.0f};
    float speed = 15;
    GameManager* gameManager = nullptr;
    kv::Prefab sparkEffect, deadEffect;
    kv::Ref<kv::AudioSource> audioSource;
    float swordPos = 0;
    std::string swordPosText;
    kv::Ref<kv::GameObject> parentNotifEnemies;
    kv::Ref<ListNotifiationsHorizontal> getNotif;
    kv::Ref<kv::GameObject> getNotifObj;
    kv::Ref<kv::GameObject> parentRedTarget;
    kv::Prefab redTarget;
    kv::Ref<kv::GameObject> newRedTarget;

    void onEnable() override;
    void update() override;
    void onTriggerEnter(kv::Collider& other) override;
    void getPoint();

private:
    void placeMarker(glm::vec3 at);
    kv::Ref<kv::Camera> camera_;
    kv::Ref<kv::UiRect> markerRect_;  // newRedTarget's, found once per marker
    bool leaving_ = false;
    bool spent_ = false;
};

}  // namespace korvane
