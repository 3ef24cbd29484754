#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

// A spike or trap that breaks when the robot or its shield touches it. What it does to the
// robot is the robot's own trigger handling.
class TrapController : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override { out.push_back(&deadEffect); }
    kv::Ref<kv::GameObject> player;
    kv::Prefab deadEffect;
    void start() override;
    void onTriggerEnter(kv::Collider& other) override;
};

}  // namespace korvane
