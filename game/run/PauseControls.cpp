#include "game/run/PauseControls.hpp"

#include "game/player/ActivatedSkills.hpp"
#include "game/run/GameManager.hpp"
#include "game/world/EnemySpawn.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

void PauseControls::start() {
    if (gm) spawner_ = gm->gameObject().getComponent<EnemySpawn>();
}

bool PauseControls::panelHoldsTheRun() const {
    if (!gm) return false;
    if (const ActivatedSkills* skills = gm->activatedSkillsScript;
        skills && (skills->showNotification || skills->showNotification2))
        return true;
    if (const EnemySpawn* spawner = spawner_.get(); spawner && spawner->playnotifEnemyDesc) return true;
    return gm->endAllPanel;
}

void PauseControls::update() {
    if (!kv::Input::getKeyDown(kv::Key::Escape) && !kv::Input::getButtonDown("pause")) return;
    auto* ui = gameObject().engine().system<kv::UiSystem>();
    if (kv::Button* shown = ui ? ui->findButtonFor(operation) : nullptr) ui->click(*shown);
}

void PauseControls::lateUpdate() {
    if (kv::GameObject* c = controls.get()) c->setActive(!panelHoldsTheRun());
}

}  // namespace korvane
