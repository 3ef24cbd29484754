/*
 * Turns a pause key press into a click on the shown pause or resume button, and after the updates
 * hides both controls while a panel holds the run.
 */
#include "game/run/PauseControls.hpp"

#include "game/run/GameManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

bool PauseControls::panelHoldsTheRun() const { return gm && gm->panelHoldsTheRun(); }

void PauseControls::update() {
    if (!kv::Input::getKeyDown(kv::Key::Escape) && !kv::Input::getButtonDown("pause")) return;
    auto* ui = gameObject().engine().system<kv::UiSystem>();
    // Without a UI system or a matching button, the press does nothing.
    if (kv::Button* shown = ui ? ui->findButtonFor(operation) : nullptr) ui->click(*shown);
}

void PauseControls::lateUpdate() {
    if (kv::GameObject* c = controls.get()) c->setActive(!panelHoldsTheRun());
}

}  // namespace korvane
