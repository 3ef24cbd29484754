#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane {

// Dust where something lands on the ground.
class jumpDust : public kv::Component {
public:
    kv::Prefab jumpEffect;
    void onTriggerEnter(kv::Collider& other) override;
};

}  // namespace korvane
