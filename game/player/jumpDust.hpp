#pragma once
#include "game/world/WorldClone.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane {

// Dust where something lands on the ground.
class jumpDust : public kv::Component, public ReadyAhead {
public:
    kv::Prefab jumpEffect;
    void clonedTemplates(TemplateList& out) const override { out.push_back(&jumpEffect); }
    void onTriggerEnter(kv::Collider& other) override;
};

}  // namespace korvane
