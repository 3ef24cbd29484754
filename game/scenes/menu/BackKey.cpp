#include "game/scenes/menu/BackKey.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane::menu {

namespace {
// The interface draws a parent before its children and siblings in order, so the last shown
// layer met in this walk is the one on top.
void topmost(kv::GameObject& o, BackButton*& top) {
    if (!o.activeSelf()) return;
    if (auto* b = o.getComponent<BackButton>()) top = b;
    for (kv::GameObject* c : o.children()) topmost(*c, top);
}
}  // namespace

void backOn(kv::GameObject& layer, kv::Button* button) {
    auto* b = layer.getComponent<BackButton>();
    if (!b) b = &layer.addComponent<BackButton>();
    b->button = button ? kv::Ref<kv::Button>(*button) : kv::Ref<kv::Button>();
}

bool pressBack(kv::GameObject& root) {
    BackButton* top = nullptr;
    topmost(root, top);
    kv::Button* button = top ? top->button.get() : nullptr;
    if (!button) return false;
    kv::UiSystem* ui = kv::UiSystem::current();
    return ui && ui->click(*button);
}

}  // namespace korvane::menu
