#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

class ListNotifiationsHorizontal;
class PlayerMotor;

// A black cloud hanging still over the track. The robot that flies into it is slowed, cannot fly
// for a while and starts burning Battery.
class CloudMotor : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override { out.push_back(&blackEffect); }
    kv::Prefab blackEffect;
    kv::Ref<PlayerMotor> _player;
    kv::Ref<kv::GameObject> player, playerTransform;
    kv::Ref<kv::GameObject> parentNotifEnemies;
    kv::Ref<ListNotifiationsHorizontal> getNotif;
    kv::Ref<kv::GameObject> getNotifObj;
    std::string itemName;

    void onEnable() override;
    void update() override;
    void onTriggerEnter(kv::Collider& other) override;
    void getNotifSpell();

private:
    bool leaving_ = false;
    bool spent_ = false;
};

}  // namespace korvane
