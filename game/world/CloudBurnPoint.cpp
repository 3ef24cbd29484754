/*
 * Drains the robot's coins while a burn is running. CloudMotor activates this object, sets
 * burningPoint, refills timeBurn and raises cloudCountHit; update then counts timeBurn down and
 * calls burnPoint each time the drain period has passed. When the time runs out, the object
 * switches itself off and clears the cloud count.
 */
#include "game/world/CloudBurnPoint.hpp"

#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Image.hpp"

namespace korvane {

void CloudBurnPoint::onEnable() {
    if (auto* gm = kv::find(names::GameManager)) gameManager = gm->getComponent<GameManager>();
    reward = 1;
    bublePointOffsetPos = {2, 0, 1};
    timeBurn = kBurnSeconds;
    if (kv::GameObject* robot = gameObject().parent()) _player = robot->getComponent<PlayerMotor>();
    if (!audioSource) audioSource = gameObject().getComponent<kv::AudioSource>();
    if (auto* s = audioSource.get(); s && !soundClips.empty()) {
        s->clip = soundClips[0];
        s->loop = true;
        if (!s->isPlaying()) s->play();
    }
}

void CloudBurnPoint::update() {
    const float dt = kv::Time::deltaTime();
    timeBurn -= dt;
    if (timeBurn <= 0) {
        // Clearing the flag here also stops a drain later in this same frame, and the next burn
        // counts its clouds from zero.
        burningPoint = false;
        cloudCountHit = 0;
        gameObject().setActive(false);
        if (kv::GameObject* robot = gameObject().parent())
            if (kv::GameObject* speedLines = robot->findChild(names::Speed)) speedLines->setActive(false);
        timeBurn = 0;
    }
    if (burningPoint) {
        timeDelayBurn += dt;
        // The comparison is strict and the timer restarts from zero: with frames of 0.2 seconds,
        // the drain comes at 0.6.
        if (timeDelayBurn > kDrainPeriod) {
            burnPoint();
            timeDelayBurn = 0;
        }
    }
}

void CloudBurnPoint::burnPoint() {
    // Clouds add up: after three hits in one burn, each drain takes 3.
    reward = cloudCountHit;
    if (gameManager) gameManager->countCoin -= reward;
    kv::GameObject* robot = gameObject().parent();
    if (kv::GameObject* bubble = rewardBubble(bublePoint, transform().position() + bublePointOffsetPos,
                                              "-" + std::to_string(reward), robot))
        if (kv::GameObject* holder = bubble->child(0))
            if (kv::GameObject* sprite = holder->child(1))
                if (auto* image = sprite->getComponent<kv::Image>())
                    image->color = {0.7735849f, 0.2079922f, 0.2079922f, 0.0f};
    // The balance never stays negative: 2 coins less a drain of 3 become 0, though the bubble
    // still reads -3.
    if (gameManager && gameManager->countCoin <= 0) gameManager->countCoin = 0;
}

}  // namespace korvane
