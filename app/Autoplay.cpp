#include "app/Autoplay.hpp"

#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace korvane {

namespace {
bool dangerous(const kv::GameObject& o) {
    return o.compareTag(tags::obstacle) || o.compareTag(tags::TRAP_CRYSTAL) || o.compareTag(tags::Urban_trace) ||
           o.compareTag(tags::Enemy) || o.compareTag(tags::HitBodyGiant);
}
}  // namespace

void Autoplay::beforeFrame(kv::Engine& engine) {
    if (held_) {
        input_.release(kv::Key::W);
        held_ = false;
    }
    if (cooldown_ > 0) --cooldown_;
    if (!robot_) robot_ = engine.findComponent<PlayerMotor>();
    PlayerMotor* motor = robot_.get();
    auto* world = kv::PhysicsWorld::current();
    if (!motor || !world || motor->died || cooldown_ > 0) return;
    const int level = GameManager::instance ? GameManager::instance->dificultLevel : 1;
    const glm::vec3 at = motor->transform().position();
    const float speed = std::max(motor->speed, 1.0f);

    bool jump = false;
    if (level >= 20 && level <= 30) {
        // Free flight: flap to hold a cruising height above the crates.
        jump = at.y < 2.5f && motor->moveVector.y < 2.0f;
    } else {
        const float lookahead = speed * 0.36f;
        kv::RaycastHit hit;
        const bool groundAhead = world->raycast(at + glm::vec3(0, 0, lookahead), {0, -1, 0}, hit, 3.0f);
        bool danger = false;
        for (kv::Collider* c : world->overlapBox(at + glm::vec3(0, 0, lookahead * 0.8f + 0.5f),
                                                 {1.0f, 0.9f, lookahead * 0.5f + 0.5f}, kv::PhysicsWorld::kAllLayers,
                                                 true))
            danger |= dangerous(c->gameObject());
        const bool grounded = motor->controller && motor->controller->isGrounded();
        const bool trouble = !groundAhead || danger;
        const bool falling = !grounded && motor->moveVector.y < 0;
        if (level < 10 || level > 30)
            jump = (grounded && trouble) || (falling && motor->currentJump == 1 && !groundAhead);
        else  // limited flight: flap while coming down towards trouble
            jump = (grounded && trouble) || (falling && trouble && at.y < 3.0f);
    }
    if (jump) {
        input_.press(kv::Key::W);
        held_ = true;
        cooldown_ = 4;
    }
}

}  // namespace korvane
