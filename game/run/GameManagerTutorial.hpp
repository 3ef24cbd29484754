#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

class PlayerMotor;

// The tutorial run's controller: the introduction on a first tutorial, and the end of the
// lesson when the robot dies, wherever that is; from then on the tutorial counts as done.
class GameManagerTutorial : public kv::Component {
public:
    kv::Ref<kv::GameObject> startUI;
    kv::Ref<kv::GameObject> gameOverUI;
    kv::Ref<kv::GameObject> fadeBackground;
    kv::Prefab deadEffectPlayer_1, deadEffectPlayer_2;
    float timeDeadEffect = 0;
    kv::Ref<kv::GameObject> player;
    kv::Ref<PlayerMotor> _player;
    int hasLearned = 0;

    void start() override;
    void update() override;
    void yesTutorial();
    void DoneTutorial();
};

// Counts tutorial starts; nothing reads the count.
class firstTutorial : public kv::Component {
public:
    int countTutorial = 0;
    void start() override { ++countTutorial; }
};

}  // namespace korvane
