#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

class PlayerMotor;

// A kill zone under a gap: the robot falls into it in a short slow-motion moment and dies.
class slowTime : public kv::Component {
public:
    float timerSlow = 0;
    bool slowPlay = false;
    kv::Ref<kv::GameObject> player;
    kv::Ref<PlayerMotor> _player;

    void start() override;
    void update() override;
    void onTriggerEnter(kv::Collider& other) override;
};

}  // namespace korvane
