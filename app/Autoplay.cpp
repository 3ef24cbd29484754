#include "app/Autoplay.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/common/SceneLookup.hpp"
#include "game/run/GameManager.hpp"
#include "game/run/LevelTable.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneList.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "game/player/JoystickPlayerExample.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

namespace {
constexpr float kGunRange = 45;    // a little short of how far a shot flies
constexpr float kSightRange = 60;  // about where the fog starts to hide things
constexpr int kCrowd = 3;          // enemies ahead worth a thunder charge
// The guns sit this far below the robot's centre.
constexpr float kGunDrop = 0.73f;
constexpr int kStickFinger = 8;
}  // namespace

bool Autoplay::pressButton(kv::Engine& engine, const char* operation) {
    auto* ui = engine.system<kv::UiSystem>();
    kv::Button* button = ui ? ui->findButtonFor(operation) : nullptr;
    return button && ui->click(*button);
}

// An introduction slows the run and an announcement stops it until their OK is pressed; the OK
// of an introduction answers only once it is armed. A run left paused with nothing else on
// screen is resumed, as a player would.
bool Autoplay::pressPanels(kv::Engine& engine) {
    if (!spawner_) spawner_ = engine.findComponent<EnemySpawn>();
    if (!skills_) skills_ = engine.findComponent<ActivatedSkills>();
    if (!pause_) pause_ = engine.find(names::Pause);
    const EnemySpawn* spawner = spawner_.get();
    const ActivatedSkills* skills = skills_.get();
    const GameManager* gm = GameManager::instance;
    // The end of the track: the panel that leads to the end scene.
    if (gm && gm->endAllPanel) return pressButton(engine, "endPanelHide");
    // Down: a comeback while the Battery pays for it, otherwise a restart from the checkpoint
    // once the game-over panel shows.
    if (const PlayerMotor* robot = robot_.get(); robot && robot->died && gm) {
        // "Battery not enough" stops the comeback's countdown until it is closed; a flight
        // announcement that opened as the robot went down stops the game's time.
        if (pressButton(engine, "closePricesNotEnough")) return true;
        if (skills && skills->notificationWingsActivated && skills->notificationWingsActivated->activeInHierarchy() &&
            pressButton(engine, "closeNotif"))
            return true;
        // Past level 30 the comeback resumes at the last checkpoint, while the restart goes back to 25.
        if (gm->comeBackIsReal && comebackRow(gm->dificultLevel) != 0 && get(keys::COINS) >= gm->buyBackPrice &&
            pressButton(engine, "ComeBack")) {
            ++comebacks_;
            return true;
        }
        const bool restarted = pressButton(engine, "RestartLevel");
        restarts_ += restarted;
        return restarted;
    }
    const char* ok = nullptr;
    if (spawner && spawner->introArmed())
        ok = "closeNotifDesc";
    else if (skills && skills->notificationWingsActivated && skills->notificationWingsActivated->activeInHierarchy())
        ok = "closeNotif";
    else if (kv::GameObject* paused = childAt(pause_.get(), PauseChild::Paused);
             paused && paused->activeInHierarchy() && !(spawner && spawner->introOpen()))
        ok = "pauseGame";
    return ok && pressButton(engine, ok);
}

// The stick tilts the arms down by half its handle's pull, up to 50 degrees at full reach; held
// a little to the right so that the tilt follows the pull.
void Autoplay::aim(kv::Engine& engine, float tiltDegrees) {
    const bool on = tiltDegrees > 2;
    if (!on) {
        if (aiming_) input_.touch(kStickFinger, kv::TouchPhase::Ended, stickAt_);
        aiming_ = false;
        return;
    }
    if (!stick_) stick_ = engine.findComponent<JoystickPlayerExample>();
    JoystickPlayerExample* stick = stick_.get();
    auto* rect = stick ? stick->gameObject().getComponent<kv::UiRect>() : nullptr;
    if (!rect) return;
    const kv::ScreenRect r = rect->screenRect();
    const float reach = std::min(r.width(), r.height()) * 0.5f;
    stickAt_ = r.center() + glm::vec2(0.05f, -std::min(tiltDegrees, 50.0f) / 50.0f) * reach;
    input_.touch(kStickFinger, aiming_ ? kv::TouchPhase::Moved : kv::TouchPhase::Began, stickAt_);
    aiming_ = true;
}

void Autoplay::fire(bool on) {
    if (on == fireHeld_) return;
    fireHeld_ = on;
    if (on)
        input_.press(kv::Key::Space);
    else
        input_.release(kv::Key::Space);
}

// The home screen's PLAY goes through the loading screen into the run, or into the tutorial
// while it has not been played; the start-up screen hands over to the home screen by itself.
bool Autoplay::pressMenus(kv::Engine& engine) {
    const std::string& scene = engine.activeScene().name;
    if (scene == sceneName(kMenuScene)) {
        const bool pressed = pressButton(engine, "SelectButton");
        fromMenu_ |= pressed;
        return true;
    }
    if (scene == sceneName(kEndScene)) {
        reachedEnd_ = true;
        if (stopAtEnd_) engine.requestQuit();
        return true;
    }
    if (scene == sceneName(kTutorialScene)) {
        if (fromMenu_) pressButton(engine, "DoneTutorial");
        return false;  // a tutorial started on its own is played
    }
    return scene != sceneName(kRunScene);
}

void Autoplay::beforeFrame(kv::Engine& engine) {
    if (jumpHeld_) {
        input_.release(kv::Key::W);
        jumpHeld_ = false;
    }
    if (ultimateHeld_) {
        input_.release(kv::Key::Q);
        ultimateHeld_ = false;
    }
    if (pressMenus(engine)) return;
    if (!robot_) robot_ = engine.findComponent<PlayerMotor>();
    PlayerMotor* motor = robot_.get();
    if (trace_.on()) trace_.watch(engine, motor, view_, planner_);
    if (!motor || !kv::PhysicsWorld::current() || motor->died) {
        fire(false);
        aim(engine, 0);
        pressPanels(engine);
        return;
    }
    if (pressPanels(engine)) return;
    const float dt = kv::Time::deltaTime();
    if (dt <= 0) return;  // paused: nothing moves, nothing to plan
    const int level = GameManager::instance ? GameManager::instance->dificultLevel : 1;
    const glm::vec3 at = motor->transform().position();
    pilot::look(at.z, kSightRange, kGunRange, view_);

    fire(view_.enemiesInRange > 0);
    // From the air the guns are pointed down at the nearest ground robot; on the ground they run level.
    float tilt = 0;
    if (view_.enemyDistance > 0 && view_.enemyDistance <= kGunRange)
        tilt = glm::degrees(std::atan2(at.y - kGunDrop - view_.enemyHeight, view_.enemyDistance));
    aim(engine, tilt);
    if (view_.enemiesInRange >= kCrowd && !motor->ultimate && get(keys::Thunder) > 0) {
        input_.press(kv::Key::Q);
        ultimateHeld_ = true;
    }
    const bool press = planner_.decide(view_, pilot::rulesOf(*motor, level), pilot::bodyOf(*motor), at.z, dt);
    if (trace_.on()) trace_.frame(engine, *motor, view_, planner_, press, fireHeld_, tilt);
    if (press) {
        input_.press(kv::Key::W);
        jumpHeld_ = true;
    }
}

}  // namespace korvane
