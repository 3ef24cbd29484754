#pragma once
#include <array>

#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// Puts the chosen robot's model into the run and shows the parts of its upgrade level.
class mycharacter : public kv::Component {
public:
    static inline mycharacter* _instance = nullptr;
    std::array<kv::Prefab, 3> CharacterList;
    kv::Ref<kv::GameObject> parentChar;
    kv::Ref<kv::GameObject> choosedCharacter;
    kv::Ref<kv::Animator> anim;
    int choosedNumCharacter = 0;
    int RobotLevel = 0;

    void awake() override;
    void start() override;
};

}  // namespace korvane
