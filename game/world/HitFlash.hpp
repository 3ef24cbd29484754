#pragma once
#include <memory>
#include <vector>

#include "game/world/WorldClone.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/Material.hpp"

namespace kv {
class MeshRenderer;
}

namespace korvane {

// A short white flash of an enemy's whole model when a shot lands. Materials are shared by every
// enemy of a kind, so the flash swaps this enemy's renderers to the flash look and back instead
// of recolouring the shared material.
class HitFlash : public kv::Component, public ReadyAhead {
public:
    std::shared_ptr<kv::Material> flashLook;
    float duration = 0.08f;

    void awake() override;
    void getReady() override;  // the renderers it swaps, found once
    void onEnable() override;
    void update() override;
    void flash();
    bool flashing() const { return left_ > 0; }

private:
    void apply(bool on);
    std::vector<kv::MeshRenderer*> renderers_;
    std::vector<std::shared_ptr<kv::Material>> looks_;
    float left_ = 0;
};

}  // namespace korvane
