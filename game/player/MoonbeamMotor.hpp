#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

// A beam from the sky whose glow rides on the ground beneath it; it fades a second after it
// strikes the ground or a crate.
class MoonbeamMotor : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override { out.push_back(&effectDestroy); }
    kv::Prefab effectDestroy;
    kv::Ref<kv::GameObject> explodeFx;

    void update() override;
    void onTriggerEnter(kv::Collider& other) override;
    void onCollisionEnter(const kv::Collision& collision) override;
};

}  // namespace korvane
