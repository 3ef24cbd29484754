#include "game/common/SceneLookup.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/player/ActivatedSkills.hpp"
#include "game/run/GameManager.hpp"
#include "game/world/EnemySpawn.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Time.hpp"

// The run controller's pause and the panels that hold the run. Each hold is a flag of its own,
// so a pause pressed on the frame an introduction opens, or an announcement closing while an
// introduction is still up, can no longer undo a freeze that someone else took.

namespace korvane {

void GameManager::pauseGame() {
    if (panelHoldsTheRun()) return;  // the panel owns the freeze; its close gives the run back
    if (runHeldBy(RunHold::Player)) return releaseRun(RunHold::Player);
    // Only an exact 1 pauses: from slow time (a kill zone's 0.3) the toggle resumes.
    if (kv::Time::timeScale() == 1.0f) return holdRun(RunHold::Player);
    applyHolds();  // nothing holds the run: full speed
}

bool GameManager::panelHoldsTheRun() const {
    return runHeldBy(RunHold::Announcement) || runHeldBy(RunHold::Introduction) || runHeldBy(RunHold::EndPanel) ||
           runHeldBy(RunHold::Connection);
}

void GameManager::holdRun(RunHold by) {
    holds_[size_t(by)] = true;
    applyHolds();
}

void GameManager::releaseRun(RunHold by) {
    if (!runHeldBy(by)) return;
    holds_[size_t(by)] = false;
    applyHolds();
}

void GameManager::applyHolds() {
    const bool player = runHeldBy(RunHold::Player), announcement = runHeldBy(RunHold::Announcement),
               introduction = runHeldBy(RunHold::Introduction), endPanel = runHeldBy(RunHold::EndPanel),
               connection = runHeldBy(RunHold::Connection);
    // An introduction only slows the run, so that its OK arms and its warning is heard, even over
    // the player's pause, which comes back when it closes.
    float scale = 1;
    if (announcement || endPanel || connection) scale = 0;
    else if (introduction) scale = EnemySpawn::kIntroTimeScale;
    else if (player) scale = 0;
    kv::Time::setTimeScale(scale);
    kv::AudioListener::setVolume(endPanel || connection || (player && !introduction && !announcement) ? 0.0f : 1.0f);

    // The announcement requested at a level-up stops the distance for its first second as well.
    const bool announced =
        activatedSkillsScript && (activatedSkillsScript->showNotification || activatedSkillsScript->showNotification2);
    countPaused = player || panelHoldsTheRun() || announced;

    if (kv::GameObject* pause = pause_.get()) {
        show(childAt(pause, PauseChild::PauseButton), !player);
        show(childAt(pause, PauseChild::Paused), player);
    }
    show(shareBtn, player);
}

}  // namespace korvane
