#pragma once
#include <string>

#include <glm/glm.hpp>

#include "game/common/ChildSlots.hpp"
#include "game/common/ShortText.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

class GameManager;
class ListNotifiationsHorizontal;
class PlayerMotor;

// Children of an enemy-strip notice, by position: the distance label, then the giant's and the
// flying sword's icons.
KORVANE_CHILD_SLOTS(EnemyNoticeSlot, Back, Distance, GiantIcon, SwordIcon)

// The distance a giant or a sword shows in its notice: a twentieth of the gap, one decimal, "m".
std::string noticeDistance(float gap);
ShortText noticeDistanceText(float gap);

// A giant walking at the robot at its own height. Its notice in the enemy strip counts the
// distance down; a head hit from the robot's second jump, or the shield, kills it outright.
class EnemyGiant : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override { out.insert(out.end(), {&deadEffect, &bublePoint}); }
    kv::Ref<kv::CharacterMover> controller;
    glm::vec3 moveVector{0.0f};
    float speed = 2;
    bool die = false;
    kv::Prefab deadEffect, bublePoint;
    int reward = 2;
    glm::vec3 bublePointOffsetPos{2, 1.5f, 0};
    float giantPos = 0;
    std::string giantPosText;
    kv::Ref<kv::GameObject> giantPosObj;
    kv::Ref<kv::Animator> animatorDistance;
    GameManager* gameManager = nullptr;
    kv::Ref<kv::GameObject> parentNotifEnemies;
    kv::Ref<ListNotifiationsHorizontal> getNotif;
    kv::Ref<kv::GameObject> getNotifObj;
    kv::Ref<kv::GameObject> player;
    kv::Ref<PlayerMotor> _player;

    void onEnable() override;
    void update() override;
    void onTriggerEnter(kv::Collider& other) override;
    void Died();
    bool gone() const { return dead_; }

private:
    void Moving();
    bool leaving_ = false;
    bool dead_ = false;
};

}  // namespace korvane
