#include "app/Autoplay.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/common/SceneLookup.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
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
constexpr float kCruise = 2.5f;    // flight height between the crates and the clouds
// The robot's capsule reaches this far above and below its centre; a cloud's box this far below its.
constexpr float kRobotHalf = 1.0f, kCloudHalf = 1.2f;
// The guns sit this far below the robot's centre; a ground robot's middle this far above the track's.
constexpr float kGunDrop = 0.73f;
constexpr int kStickFinger = 8;
// Giants walk at the height they were placed, well above the track; their bodies hang this far.
constexpr float kGiantAbove = 2.0f, kGiantTopOverRoot = -0.4f;

bool dangerous(const kv::GameObject& o) {
    return o.compareTag(tags::obstacle) || o.compareTag(tags::TRAP_CRYSTAL) || o.compareTag(tags::Urban_trace) ||
           o.compareTag(tags::Enemy) || o.compareTag(tags::HitBodyGiant);
}
bool named(const kv::GameObject& o, std::string_view prefix) { return std::string_view(o.name).starts_with(prefix); }
bool isItem(const kv::GameObject& o) { return named(o, "item") || named(o, "Diamond"); }
void nearest(float& distance, float& height, float d, float h) {
    if (distance < 0 || d < distance) {
        distance = d;
        height = h;
    }
}
}  // namespace

// Only the scene's top objects are looked at: enemies, swords, clouds and items are roots.
Autoplay::Sight Autoplay::look(const kv::Engine& engine, glm::vec3 robot) {
    Sight s;
    for (const kv::GameObject* o : engine.objects()) {
        if (o->parent() || !o->activeInHierarchy()) continue;
        const glm::vec3 p = o->transform().position();
        const float d = p.z - robot.z;
        if (d < -1 || d > kSightRange) continue;
        if (o->compareTag(tags::Enemy)) {
            s.enemies += d <= kGunRange;
            if (p.y > kGiantAbove)
                nearest(s.giantDistance, s.giantTop, d, p.y + kGiantTopOverRoot);
            else if (d > 1)
                nearest(s.enemyDistance, s.enemyHeight, d, p.y);
        } else if (named(*o, "FlyingSword")) {
            nearest(s.swordDistance, s.swordHeight, d, p.y);
        } else if (named(*o, "BlackCloud")) {
            nearest(s.cloudDistance, s.cloudBottom, d, p.y - kCloudHalf);
        } else if (isItem(*o)) {
            const auto* reach = o->getComponent<kv::SphereCollider>();
            nearest(s.itemDistance, s.itemHeight, d, p.y + (reach ? reach->center.y : 0));
        }
    }
    return s;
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
    const char* ok = nullptr;
    if (spawner && spawner->introArmed())
        ok = "closeNotifDesc";
    else if (skills && skills->notificationWingsActivated && skills->notificationWingsActivated->activeInHierarchy())
        ok = "closeNotif";
    else if (kv::GameObject* paused = childAt(pause_.get(), PauseChild::Paused);
             paused && paused->activeInHierarchy() && !(spawner && spawner->introOpen()))
        ok = "pauseGame";
    auto* ui = ok ? engine.system<kv::UiSystem>() : nullptr;
    kv::Button* button = ui ? ui->findButtonFor(ok) : nullptr;
    return button && ui->click(*button);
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
    auto* stick = engine.findComponent<JoystickPlayerExample>();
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

bool Autoplay::groundJump(const PlayerMotor& motor, const Sight& sight, int level) {
    auto* world = kv::PhysicsWorld::current();
    const glm::vec3 at = motor.transform().position();
    const float speed = std::max(motor.speed, 1.0f);
    const float lookahead = speed * 0.36f;
    kv::RaycastHit hit;
    const bool groundAhead = world->raycast(at + glm::vec3(0, 0, lookahead), {0, -1, 0}, hit, 3.0f);
    bool danger = false;
    for (kv::Collider* c : world->overlapBox(at + glm::vec3(0, 0, lookahead * 0.8f + 0.5f),
                                             {1.0f, 0.9f, lookahead * 0.5f + 0.5f}, kv::PhysicsWorld::kAllLayers, true))
        danger |= dangerous(c->gameObject());
    // A sword low enough to hit a running robot is jumped when it is a quarter second away; one
    // flying higher passes over a robot that stays down.
    const float closing = speed + 15;
    const bool swordNear = sight.swordDistance >= 0 && sight.swordDistance < closing * 0.6f;
    if (swordNear && sight.swordHeight < at.y + kRobotHalf + 0.4f) danger |= sight.swordDistance < closing * 0.28f;
    const bool swordOverhead = swordNear && !danger && sight.swordHeight >= at.y + kRobotHalf + 0.4f;
    const bool cloudOverhead = sight.cloudDistance >= 0 && sight.cloudDistance < speed * 1.2f;
    const bool grounded = motor.controller && motor.controller->isGrounded();
    const bool trouble = !groundAhead || danger;
    // An item overhead is taken by a jump timed to meet it near the top, unless that jump would
    // meet a cloud or a sword instead.
    const bool itemInReach = sight.itemDistance >= speed * 0.25f && sight.itemDistance <= speed * 0.5f &&
                             sight.itemHeight - at.y < 5 && !cloudOverhead && !swordOverhead;
    const bool falling = !grounded && motor.moveVector.y < 0;
    if (level < 10 || level > 30 || motor.attackFly)
        return (grounded && (trouble || itemInReach)) || (falling && motor.currentJump == 1 && !groundAhead);
    // Limited flight: flap while coming down towards trouble, and up over a giant.
    const bool giantNear = sight.giantDistance >= 0 && sight.giantDistance < (speed + 3) * 1.6f &&
                           at.y < sight.giantTop + kRobotHalf + 1.0f && motor.moveVector.y < 2.0f;
    return (grounded && (trouble || itemInReach)) || (falling && trouble && at.y < 3.0f && !swordOverhead) ||
           giantNear;
}

// Free flight: hold a height below the next cloud and around the next sword.
bool Autoplay::flap(const PlayerMotor& motor, const Sight& sight) {
    const glm::vec3 at = motor.transform().position();
    const float speed = std::max(motor.speed, 1.0f);
    float target = kCruise;
    if (sight.swordDistance >= 0 && sight.swordDistance < (speed + 15) * 1.2f)
        target = sight.swordHeight > 3.5f ? sight.swordHeight - 3.2f : sight.swordHeight + 3.2f;
    if (sight.cloudDistance >= 0 && sight.cloudDistance < speed * 1.5f)
        target = std::min(target, sight.cloudBottom - kRobotHalf - 0.6f);
    // A giant the guns have not brought down is flown over; rising into its head ends it too.
    if (sight.giantDistance >= 0 && sight.giantDistance < (speed + 3) * 2.0f)
        target = std::max(target, sight.giantTop + kRobotHalf + 1.0f);
    return at.y < target && motor.moveVector.y < 2.0f;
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
    if (cooldown_ > 0) --cooldown_;
    if (!robot_) robot_ = engine.findComponent<PlayerMotor>();
    PlayerMotor* motor = robot_.get();
    if (!motor || !kv::PhysicsWorld::current() || motor->died) {
        fire(false);
        aim(engine, 0);
        pressPanels(engine);
        return;
    }
    if (pressPanels(engine)) return;
    const int level = GameManager::instance ? GameManager::instance->dificultLevel : 1;
    const Sight sight = look(engine, motor->transform().position());

    fire(sight.enemies > 0);
    // From the air the guns are pointed down at the nearest enemy; on the ground they run level.
    const glm::vec3 at = motor->transform().position();
    float tilt = 0;
    if (sight.enemyDistance > 0 && sight.enemyDistance <= kGunRange)
        tilt = glm::degrees(std::atan2(at.y - kGunDrop - sight.enemyHeight, sight.enemyDistance));
    aim(engine, tilt);
    if (sight.enemies >= kCrowd && !motor->ultimate && get(keys::Thunder) > 0) {
        input_.press(kv::Key::Q);
        ultimateHeld_ = true;
    }
    if (cooldown_ > 0) return;
    const bool freeFlight = level >= 20 && level <= 30 && !motor->attackFly;
    if (freeFlight ? flap(*motor, sight) : groundJump(*motor, sight, level)) {
        input_.press(kv::Key::W);
        jumpHeld_ = true;
        cooldown_ = 4;
    }
}

}  // namespace korvane
