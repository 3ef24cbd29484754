#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/CharacterMover.hpp"

namespace korvane {

class PlayerMotor;

// A ground robot walking at the running robot. Each draws its own speed, so a batch placed at
// one point spreads out along the track; robots pass through each other.
class EnemyMotor : public kv::Component {
public:
    static constexpr int kEnemyLayer = 11;

    kv::Ref<kv::CharacterMover> controller;
    glm::vec3 moveVector{0.0f};
    float speed = 1;
    float verticalVelocity = 0;
    float gravity = 1;
    float maxSpeed = 4;
    kv::Ref<kv::GameObject> playerTransform, player;
    kv::Ref<PlayerMotor> _player;

    void onEnable() override;
    void update() override;

private:
    void gravityControl();
    void Moving();
    bool leaving_ = false;
};

}  // namespace korvane
