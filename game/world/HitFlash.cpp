/*
 * Swaps a model's materials for a flash look and puts the remembered ones back when the timer runs
 * out.
 */
#include "game/world/HitFlash.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace korvane {

void HitFlash::awake() { getReady(); }

void HitFlash::getReady() {
    // Collecting again during a flash would remember the flash look as the original.
    if (!renderers_.empty()) return;
    gameObject().getComponentsInChildren(renderers_, true);
    looks_.reserve(renderers_.size());
    for (auto* r : renderers_) looks_.push_back(r->material);
}

void HitFlash::onEnable() {
    // Switched off mid-flash, the model would otherwise come back still wearing the flash look.
    if (left_ > 0) apply(false);
    left_ = 0;
}

void HitFlash::apply(bool on) {
    if (!flashLook) return;
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->material = on ? flashLook : looks_[i];
}

void HitFlash::flash() {
    if (renderers_.empty()) awake();
    left_ = duration;
    apply(true);
}

void HitFlash::update() {
    if (left_ <= 0) return;
    left_ -= kv::Time::deltaTime();
    if (left_ <= 0) apply(false);
}

}  // namespace korvane
