/*
 * Runs the tutorial from its introduction to the robot's death. While the stored PlayTutorial is
 * at most 1, start freezes time behind startUI until yesTutorial sets it going; update then waits
 * for the death, plays the explosions and shows the end panel. A stored 2, written by DoneTutorial
 * or by the death, skips the introduction next time.
 */
#include "game/run/GameManagerTutorial.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

void GameManagerTutorial::start() {
    player = kv::findWithTag(tags::Player);
    _player = player ? player->getComponent<PlayerMotor>() : nullptr;
    show(fadeBackground);
    if (get(keys::PlayTutorial) <= 1) {
        show(startUI);
        kv::Time::setTimeScale(0);
        setFade(fadeBackground, true);  // the screen stays covered behind the introduction
    } else {
        setFade(fadeBackground, false);
    }
    timeDeadEffect = 0;
    hide(gameOverUI);
}

void GameManagerTutorial::yesTutorial() {
    kv::Time::setTimeScale(1);
    hide(startUI);
    setFade(fadeBackground, false);
}

void GameManagerTutorial::DoneTutorial() {
    if (get(keys::PlayTutorial) > 1) return;
    hasLearned = 2;
    set(keys::PlayTutorial, 2);
}

void GameManagerTutorial::update() {
    PlayerMotor* p = _player.get();
    // The clock stays at 0 while the robot lives, so the stages below are timed from its death.
    if (!p || !p->died) {
        timeDeadEffect = 0;
        return;
    }
    timeDeadEffect += kv::Time::deltaTime();
    if (timeDeadEffect < 0.1f) {
        const glm::vec3 at = p->transform().position();
        if (deadEffectPlayer_1) kv::instantiate(deadEffectPlayer_1, at);
        if (deadEffectPlayer_2) kv::instantiate(deadEffectPlayer_2, at);
    }
    if (timeDeadEffect >= 1.0f) {
        hasLearned = 2;
        set(keys::PlayTutorial, 2);
        setFade(fadeBackground, true);
        show(gameOverUI);
        // Held at 1, so later frames stay in this stage and never return to the explosions.
        timeDeadEffect = 1.0f;
    }
}

}  // namespace korvane
