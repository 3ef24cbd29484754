#include "game/run/FocusPause.hpp"

#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"

namespace korvane {

void FocusPause::update() {
    if (!kv::Input::focusLost()) return;
    GameManager* gm = gameObject().getComponent<GameManager>();
    const PlayerMotor* player = PlayerMotor::_instance;
    // Only a running game pauses: the pause toggle would resume one already stopped or slowed.
    if (!gm || gm->countPaused || kv::Time::timeScale() != 1.0f || (player && player->died)) return;
    gm->pauseGame();
}

}  // namespace korvane
