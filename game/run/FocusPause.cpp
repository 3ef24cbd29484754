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
    if (!gm || (player && player->died) || gm->runHeldBy(RunHold::Player)) return;
    // Under an introduction the run still goes on at 5 % speed, and the panel goes by itself after
    // its seconds: the player's own hold is taken beside it, so the run stays paused once the
    // panel has gone, however long the player is away. The other panels freeze the run until
    // their own button.
    if (gm->runHeldBy(RunHold::Introduction)) return gm->holdRun(RunHold::Player);
    // Otherwise only a running game pauses: the toggle would resume one stopped or slowed.
    if (gm->countPaused || kv::Time::timeScale() != 1.0f) return;
    gm->pauseGame();
}

}  // namespace korvane
