/*
 * Drives the robot frame by frame. update() first looks for a death flagged by an earlier contact,
 * which ends the frame at once; otherwise it steers, moves and poses the robot, then runs the
 * shield, boot, wings and cloud steps. Contacts chiefly set flags such as died and endGamePlayer,
 * and the next update() acts on them. moveVector carries the velocity between steps, while
 * currentJump and jumpEffectTime, both raised by Jump(), choose the pose, the gravity and the
 * dust. start() finds the components and saves the base speed and jump force that the frame relies
 * on.
 */
#include "game/player/PlayerMotor.hpp"

#include <algorithm>

#include "game/audio/GameClips.hpp"
#include "game/common/SceneLookup.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/SoundManager.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneList.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"

// The robot's frame: what it finds at start, the order of one frame, what touches it, its death
// and the end of the track. Movement, timed powers, health and weapons have files of their own.

namespace korvane {

namespace {
// Without a physics world the usual -9.81 applies, so the robot still falls.
float worldGravityY() {
    auto* world = kv::Engine::current().system<kv::PhysicsWorld>();
    return world ? world->gravity.y : -9.81f;
}

// W is the keyboard jump and Up is where a desktop player's hand goes first (Space is the fire
// key); a game controller's A button jumps the same way.
bool jumpPressed() {
    using kv::Input;
    return Input::getKeyDown(kv::Key::W) || Input::getKeyDown(kv::Key::Up) || Input::getButtonDown("jump");
}
}  // namespace

// Writes all three flags on each call, so a new pose also clears the one before it. Each name
// keeps its own slot in poseLooks_.
void PlayerMotor::pose(bool run, bool jump, bool jumpFly) {
    if (auto* a = animator.get()) {
        a->setBool(params::run, run, poseLooks_[0]);
        a->setBool(params::jump, jump, poseLooks_[1]);
        a->setBool(params::jumpFly, jumpFly, poseLooks_[2]);
    }
}

// Gives 0 without a run controller; at 0 speedUp() leaves the speed alone and update() takes its
// below-10 branch.
int PlayerMotor::level() const { return gmScript ? gmScript->dificultLevel : 0; }
bool PlayerMotor::grounded() const { return controller && controller->isGrounded(); }

void PlayerMotor::start() {
    _instance = this;
    choosedNumCharacter = get(keys::CHOOSED_CHARACTER);

    controller = gameObject().getComponent<kv::CharacterMover>();
    if (!animator) animator = gameObject().getComponentInChildren<kv::Animator>(true);
    if (auto* gm = findNamed(names::GameManager)) gmScript = gm->getComponent<GameManager>();
    pointKilled_ = findNamed(names::PointKilled);
    if (auto* pk = pointKilled_.get()) playStop(pk->getComponent<kv::Animator>(), false);

    if (auto* wings = childAt(&gameObject(), RobotChild::Wings))
        if (auto* mine = wings->child(size_t(std::max(0, choosedNumCharacter))))
            wingsAnim = mine->getComponent<kv::Animator>();
    playStop(wingsAnim.get(), false);
    show(childAt(&gameObject(), RobotChild::Shield), false);

    if (auto* sounds = findNamed(names::Sounds)) soundManager = sounds->getComponent<SoundManager>();

    // The landing dust joins the robot as its children, as many at once as the run builds ahead.
    gameObject().reserveChildren(gameObject().childCount() + clonesAhead(jumpEffect.name) + clonesAhead(litleJumpEffect.name) + 1);

    currentSpeed = speed;
    // Jump() cuts jumpForce to 5 for flaps, and touching the ground restores it from this copy.
    currentJumpforce = jumpForce;
    timeShield = durationShield;
    superSpeedTimer = superSpeedDuration;
    getFlyTimer = attackDuration;
    if (auto* shield = childAt(&gameObject(), RobotChild::Shield)) shieldAnim = shield->getComponent<kv::Animator>();
    if (auto* strip = findTagged(tags::NotifSpell)) getNotif = strip->getComponent<ListNotifiationsHorizontal>();
    max_jump = 2;
    countFly = canFly;
    // Two ordinary jumps plus the flaps: with canFly at 5 the limit is 7.
    max_jump += canFly;
}

void PlayerMotor::update() {
    const float dt = kv::Time::deltaTime();
    if (kv::Engine::current().activeScene().index == kTutorialScene) speed = currentSpeed = 7;
    if (died) {
        deathSteps();
        return;
    }
    if (endGamePlayer) endOfTrack();

    glm::vec3 p = transform().position();
    transform().setPosition({0, p.y, p.z});
    dropGoneNotices();


    // The velocity takes speed before speedUp() changes it, so a new level's speed counts from the
    // next frame. The 0 from endOfTrack() and the tutorial's 7 therefore hold for this frame's
    // move, whatever speedUp() picks.
    moveVector.z = speed;
    speedUp();

    if (FlySkillItem) {
        const glm::vec3 at = transform().position();
        const glm::vec3 target{at.x, 3.15f, at.z};
        // The step is the gap scaled by its own size, capped at the whole gap. From y 2.65 the gap
        // is 0.5 and the robot rises 0.25 to 2.9; from 1.15 it goes straight to 3.15. This step
        // eases in and cannot overshoot.
        const float d = glm::distance(at, target);
        transform().setPosition(at + (target - at) * std::min(d, 1.0f));
    } else {
        moveVector.y += worldGravityY() * gravityScale * dt;
    }

    if (auto* c = controller.get()) c->move(moveVector * dt);
    holdUnderCeiling();

    // The ultimate's key handling shares this step.
    if (choosedNumCharacter >= 0 && choosedNumCharacter <= 2) ultimateSteps(dt);
    if (jumpPressed()) Jump();

    const bool onGround = grounded();
    landingSound(onGround, dt);
    if (onGround) {
        runDust();
        currentJump = 0;
        jumpForce = currentJumpforce;
    }
    // Jump() may have run since the move, leaving onGround true while moveVector.y already points
    // up. The sign test keeps the run pose and sound off that takeoff frame.
    if (onGround && moveVector.y < 0) {
        pose(true, false, false);
        if (auto* s = soundManager.get()) {
            s->PlaySound(clips::RUN);
            s->setVolume(0.8f);
            s->setPitch(1.1f);
        }
    }
    if (moveVector.y > 0 && currentJump == 1) {
        shotGiant = false;
        pose(false, true, false);
    }
    // Rising on the second jump arms the stomp on a giant's head. It stays armed through the fall,
    // until a hit spends it or a first jump clears it.
    if (moveVector.y > 0 && currentJump == 2) {
        shotGiant = true;
        pose(false, false, true);
    }
    // These tests must come before jumpEffectTime is cleared below, which makes the dust appear
    // once per landing. A count of 2 passes both tests and raises both dusts.
    if (onGround && moveVector.y < 0 && jumpEffectTime >= 2) landingDust(jumpEffect);
    if (onGround && moveVector.y < 0 && jumpEffectTime >= 1) landingDust(litleJumpEffect);

    if (currentJump == 0) {
        jumpEffectTime = 0;
        gravityScale = 2;
    } else {
        // Preloads the dust timer to its limit, so runDust() puffs on the first grounded frame
        // instead of waiting another 0.1 seconds.
        runEffTime = 0.1f;
    }

    playStop(wingsAnim.get(), wingsAnimExpired, wingsLooks_);

    shieldStep(dt);
    bootStep(dt);
    wingsStep(dt);
    cloudStep(dt);

    const int l = level();
    if (l > 30) {
        playStop(wingsAnim.get(), false, wingsLooks_);
        destroyEnemies();
    }
    // Below level 10, without the wings, the force of the next launch is chosen here: 13 while
    // currentJump is 1, otherwise 11. Above y 5 on the second jump gravity goes from 2 to 4, and
    // it stays there until currentJump is 0 again.
    if (l < 10) {
        if (FlySkillItem) {
            wingsAnimExpired = true;
        } else {
            wingsAnimExpired = false;
            if (transform().position().y > 5 && currentJump == 2) {
                gravityScale = 4;
                jumpForce = 11;
            } else if (currentJump == 1) {
                jumpForce = 13;
            } else {
                jumpForce = 11;
            }
        }
    }
    if (l >= 10) flightDisplay(l);
}

// Runs each frame from the end wall until the robot has sunk to y -7. Above -0.6 time passes at
// 0.2; from there down the forward speed is 0 and time is normal; at -7 the panel shows and the
// cleared flag stops the calls.
void PlayerMotor::endOfTrack() {
    Jump();
    kv::Time::setTimeScale(0.2f);
    if (animator) {
        animator->setBool(params::run, false);
        animator->setBool(params::jump, true);
    }
    const float y = transform().position().y;
    if (y <= -0.6f) {
        if (jumpEffect) kv::instantiate(jumpEffect, transform().position());
        speed = 0;
        kv::Time::setTimeScale(1);
    }
    if (y <= -7.0f) {
        if (gmScript) gmScript->endPanelShow();
        kv::Log::write("EndScene");
        endGamePlayer = false;
    }
}

void PlayerMotor::deathSteps() {
    // died is not cleared here, so this flag keeps one death from being counted twice if update()
    // comes back.
    if (!deathCounted_) {
        deathCounted_ = true;
        increment(keys::GameCounter);
    }
    if (auto* s = soundManager.get()) s->deadPlayerSound();
    gameObject().setActive(false);
    // Death during the end fall would otherwise leave the slow motion of endOfTrack() on.
    kv::Time::setTimeScale(1);
    if (auto* pk = pointKilled_.get()) playStop(pk->getComponent<kv::Animator>(), false);
    if (gmScript) gmScript->savePoint();
}

void PlayerMotor::onTriggerEnter(kv::Collider& other) {
    const kv::GameObject& o = other.gameObject();
    if (o.compareTag(tags::HitHeadGiant) && shotGiant) {
        // The tag sits on the head's own collider; the giant's script is on its parent.
        if (kv::GameObject* giant = o.parent())
            if (auto* g = giant->getComponent<EnemyGiant>()) g->die = true;
        shotGiant = false;
    }
    // The speed boost lets the robot pass giants' bodies, enemies and wearing traps unharmed, but
    // not a crystal trap.
    if (o.compareTag(tags::HitBodyGiant) && !SSActive) died = true;
    if (o.compareTag(tags::TRAP_CRYSTAL)) died = true;
    if (o.compareTag(tags::Urban_trace) && !SSActive) trapWear();
    if (o.compareTag(tags::Enemy) && !SSActive) died = true;
    if (o.compareTag(tags::WALL_END)) endGamePlayer = true;
}

}  // namespace korvane
