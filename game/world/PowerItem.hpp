#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

class ListNotifiationsHorizontal;
class PlayerMotor;

// What the shield, boot and wings items share: they turn in place, know the robot and the power
// strip, and flash when taken.
class PowerItem : public kv::Component {
public:
    static constexpr float kTurnDegreesPerFrame = 5;

    kv::Ref<kv::GameObject> player;
    kv::Ref<PlayerMotor> _player;
    kv::Ref<kv::GameObject> parentNotifEnemies;
    kv::Ref<ListNotifiationsHorizontal> getNotif;
    kv::Ref<kv::GameObject> getNotifObj;
    std::string itemName;

    void start() override;
    void update() override;
    void onTriggerEnter(kv::Collider& other) override;

protected:
    virtual void taken(PlayerMotor& robot) = 0;
    // A new notice from the strip, put first in `list` with its icon child shown.
    void takeNotice(std::vector<kv::Ref<kv::GameObject>>& list, size_t iconChild);
    void flash(PlayerMotor& robot);
};

}  // namespace korvane
