#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// The tutorial's script by distance, on an object that moves with the robot: the fire lesson
// in slow motion at 105 m, its end at 123 and 125 m, the second target at 237 m.
class TutorialForPlayer : public kv::Component {
public:
    static constexpr float kFireLesson = 105, kFireStops = 123, kFireGone = 125, kSecondTarget = 237;

    kv::Ref<kv::GameObject> enemy, enemy1;
    kv::Ref<kv::GameObject> button;   // the fire button, hidden at first
    // The fire control on the button, whose repeating fire is cancelled and which is switched
    // off when the lesson ends.
    kv::Ref<kv::Component> fireControl;
    bool once = false;

    void update() override;
    void OnclickFireButton();
};

// The ultimate lesson: a zone on the track that shows the chosen robot's ultimate button and
// slows the game while the robot is inside.
class TutorialButtonUltimate : public kv::Component {
public:
    std::array<kv::Ref<kv::GameObject>, 3> buttonUltimate;

    void start() override;
    void onTriggerEnter(kv::Collider& other) override;
    void onTriggerExit(kv::Collider& other) override;
};

}  // namespace korvane
