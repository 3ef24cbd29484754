#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

class PlayerMotor;

// The health item: touching it fills the robot's health bar.
class Helthbar : public kv::Component {
public:
    kv::Ref<kv::GameObject> player;
    kv::Ref<PlayerMotor> _player;

    void start() override;
    void onTriggerEnter(kv::Collider& other) override;
};

}  // namespace korvane
