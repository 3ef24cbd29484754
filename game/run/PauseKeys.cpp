/*
 * Turns a pause key press into a click on the button found for the operation, or into nothing when
 * there is none.
 */
#include "game/run/PauseKeys.hpp"

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

void PauseKeys::update() {
    if (!kv::Input::getKeyDown(kv::Key::Escape) && !kv::Input::getButtonDown("pause")) return;
    auto* ui = gameObject().engine().system<kv::UiSystem>();
    if (kv::Button* shown = ui ? ui->findButtonFor(operation) : nullptr) ui->click(*shown);
}

}  // namespace korvane
