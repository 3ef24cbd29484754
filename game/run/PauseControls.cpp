#include "game/run/PauseControls.hpp"

#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

bool PauseControls::panelHoldsTheRun() const { return gm && gm->panelHoldsTheRun(); }

// A dead robot's run is over: there is nothing left to pause, and a pause would freeze its
// explosion and hold back the comeback offer behind the run screen.
bool PauseControls::runOver() const {
    const PlayerMotor* player = PlayerMotor::_instance;
    return player && player->died;
}

void PauseControls::update() {
    if (runOver()) return;
    if (!kv::Input::getKeyDown(kv::Key::Escape) && !kv::Input::getButtonDown("pause")) return;
    auto* ui = gameObject().engine().system<kv::UiSystem>();
    if (kv::Button* shown = ui ? ui->findButtonFor(operation) : nullptr) ui->click(*shown);
}

void PauseControls::lateUpdate() {
    kv::GameObject* c = controls.get();
    if (!c) return;
    c->setActive(!panelHoldsTheRun() && !runOver());
    // The run screen gains children while it runs (a sword's warning marker); the pause button
    // and the paused view's dim stay in front of them.
    if (kv::GameObject* screen = c->parent(); screen && screen->child(screen->childCount() - 1) != c)
        c->setSiblingIndex(int(screen->childCount()) - 1);
}

}  // namespace korvane
