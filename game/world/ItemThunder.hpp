#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

// A thunder item: a tenth of the ultimate's gauge, with a crack of thunder.
class ItemThunder : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override { out.insert(out.end(), {&thunderEffect, &thunderEffect2}); }
    kv::Prefab thunderEffect;   // carries a sound, pitched at random
    kv::Prefab thunderEffect2;  // removes itself

    void onTriggerEnter(kv::Collider& other) override;
};

}  // namespace korvane
