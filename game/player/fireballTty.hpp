#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

// A keyboard launcher: Space drops a fireball five units ahead of it at track height.
class fireballTty : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override { out.push_back(&fireball); }
    kv::Prefab fireball;
    void update() override;
};

}  // namespace korvane
