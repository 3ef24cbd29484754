// The robot's ultimates: the thunder attack with its gauge and charges, and the two further
// requests that only lead into it.
#include <cmath>

#include "game/common/SceneRefs.hpp"
#include "game/common/Spawn.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/player/countKilled.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

namespace {
constexpr float kAttackSeconds = 1.0f;
constexpr float kSlowFrom = 0.1f, kSlowTo = 0.3f, kSlowEnd = 0.31f;
constexpr float kSlowScale = 0.5f;

kv::GameObject* entry(const std::vector<kv::Ref<kv::GameObject>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

void PlayerMotor::ultimateSteps(float dt) {
    if (get(keys::PlayTutorial) > 1) {
        show(unltimateButtons[0]);
        hide(unltimateButtons[1]);
        hide(unltimateButtons[2]);
    }
    // The keyboard's and the controller's way to the thunder; like the Space key of the phone
    // build's keyboard, it asks even without a charge, and the request waits for one.
    if (kv::Input::getKeyDown(kv::Key::Q) || kv::Input::getButtonDown("ultimate")) {
        ultimate = true;
        timerUltimate = 0;
        zeusUltimateEffect();
    }
    kv::GameObject* ready = entry(countDownUltimateUIAnim, 0);
    if (coolDownUltimate >= 1) {
        coolDownUltimate = 0;
        increment(keys::Thunder);
    } else if (ready) {
        ready->setActive(false);
    }
    if (get(keys::Thunder) != 0) {
        if (ready) ready->setActive(true);
    } else {
        if (!countDownUltimateUI.empty())
            if (auto* gauge = countDownUltimateUI[0].get()) gauge->fillAmount = coolDownUltimate;
        if (ready) ready->setActive(false);
    }
    if (auto* aura = gameObject().child(7)) aura->setActive(false);
    if (ultimate && get(keys::Thunder) >= 1) thunderAttack(dt);
}

void PlayerMotor::thunderAttack(float dt) {
    // A paused or announced run has no game time: the attack waits with it rather than paying
    // Battery for frames in which nothing moves.
    if (dt == 0) return;
    timerUltimate += std::abs(dt);
    coolDownUltimate = 0;
    if (kv::GameObject* enemy = kv::findWithTag(tags::Enemy)) {
        const glm::vec3 at = enemy->transform().position();
        if (gmScript) gmScript->countCoin += 1;
        if (!killCounter_ && gmScript) killCounter_ = gmScript->gameObject().getComponent<countKilled>();
        if (auto* k = killCounter_.get()) k->kill();
        thunderPointOffsetPos = {at.x, 14, at.z};
        if (thunderEffect) spawn(thunderEffect, thunderPointOffsetPos);
        if (timerUltimate >= kSlowFrom) {
            rewardBubble(bublePoint, at + glm::vec3(2, 1, 0), "+1");
            if (jumpEffect) spawn(jumpEffect, at);
            despawn(*enemy);
        }
        if (timerUltimate >= 0.2f && timerUltimate <= 0.4f && lightUltimate)
            despawn(spawn(lightUltimate, transform().position() + glm::vec3(0, 17, 0)), 0.1f);
    }
    // The slow-down is the attack's own; a pause, an introduction or a kill zone that set another
    // scale meanwhile keeps it.
    const float scale = kv::Time::timeScale();
    if (timerUltimate >= kSlowFrom && timerUltimate <= kSlowTo && scale >= kSlowScale) kv::Time::setTimeScale(kSlowScale);
    if (timerUltimate >= kSlowEnd && scale == kSlowScale) kv::Time::setTimeScale(1);
    if (timerUltimate >= kAttackSeconds) {
        set(keys::Thunder, get(keys::Thunder) - 1);
        ultimate = false;
        timerUltimate = 2;
    }
}

void PlayerMotor::zeusUltimate() {
    ultimate = true;
    timerUltimate = 0;
    zeusUltimateEffect();
}

void PlayerMotor::zeusUltimateEffect() {
    const glm::vec3 at = transform().position();
    if (soundThunder) despawn(spawn(soundThunder, at), 2.8f);
    if (lightUltimate)
        if (kv::GameObject* hand = kv::findWithTag(tags::RobotRightHand))
            despawn(spawn(lightUltimate, hand->transform().position(), hand->transform().rotation()), 0.1f);
}

void PlayerMotor::fireBallUltimate() {
    if (coolDownUltimate >= 1) {
        ultimate = true;
        timerUltimate = 0;
        fireBallUltimateEffect();
    } else {
        Jump();
    }
}

void PlayerMotor::fireBallUltimateEffect() {
    kv::Log::write("Fireball");
    ultimate = true;
}

void PlayerMotor::moonbeamUltimate() {
    if (coolDownUltimate >= 1) {
        ultimate = true;
        timerUltimate = 0;
        moonbeamUltimateEffect();
    } else {
        Jump();
    }
}

void PlayerMotor::moonbeamUltimateEffect() {
    if (soundMoonbeamEffect) despawn(spawn(soundMoonbeamEffect, transform().position()), 3);
}

}  // namespace korvane
