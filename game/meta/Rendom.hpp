#pragma once
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// The random chest offered at the end of a run: one or two boosts or thunders, or up to 499 Battery.
class Rendom : public kv::Component {
public:
    std::array<std::string, 3> Des{"Boost", "Thunder", "Battery"};  // the name of each kind of prize
    kv::Ref<kv::GameObject> text;
    std::array<kv::Ref<kv::GameObject>, 2> Button;  // the open button, and what replaces it
    kv::Ref<kv::GameObject> Animatior, Animatior1;
    std::array<glm::vec4, 3> Spriter{};  // the picture of each kind
    kv::Ref<kv::GameObject> ImageAni;
    int i = 0;
    int j = 0;

    void OpenChest();
};

// A chest that only opens to show itself and its animation.
class open : public kv::Component {
public:
    kv::Ref<kv::GameObject> Chest, Ani;
    void OpenChest();
    void OpenChestDelay() {}
};

}  // namespace korvane
