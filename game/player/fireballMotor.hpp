#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

class GameManager;

// A tumbling fireball: it bursts on the ground or a crate, and burns through every enemy it
// meets, paying a Battery for each.
class fireballMotor : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override {
        out.insert(out.end(), {&effectDestroy, &effectHit, &bublePoint, &soundExplode});
    }
    kv::Prefab effectDestroy, effectHit, bublePoint, soundExplode;
    kv::Ref<GameManager> gmScript;

    void start() override;
    void onEnable() override { burst_ = false; }
    void update() override;
    void onTriggerEnter(kv::Collider& other) override;

private:
    bool burst_ = false;
};

}  // namespace korvane
