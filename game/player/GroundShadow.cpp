#include "game/player/GroundShadow.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSystem.hpp"

namespace korvane {

namespace {
constexpr float kAboveGround = 0.03f;  // clear of the track's top, so the two never fight
constexpr float kLeastScale = 0.35f;
constexpr float kThickness = 0.02f;
}  // namespace

// A run without a renderer (headless) never shows the disc, so it casts no ray for it either.
void GroundShadow::start() {
    disc_ = gameObject().getComponent<kv::MeshRenderer>();
    kv::Engine* engine = kv::Engine::currentOrNull();
    world_ = engine ? engine->system<kv::PhysicsWorld>() : nullptr;
    drawn_ = engine && engine->system<kv::RenderSystem>();
}

void GroundShadow::lateUpdate() {
    kv::GameObject* robot = caster.get();
    kv::MeshRenderer* disc = disc_.get();
    if (!robot || !disc || !drawn_) return;
    if (!casterQuiet_) {
        // The model is chosen when the robot starts; by now its parts are all there.
        std::vector<kv::MeshRenderer*> parts;
        robot->getComponentsInChildren(parts, true);
        for (kv::MeshRenderer* p : parts) p->castShadows = false;
        casterQuiet_ = true;
    }
    kv::PhysicsWorld* world = world_;
    const glm::vec3 from = robot->transform().position();
    kv::RaycastHit hit;
    const bool ground = world && robot->activeInHierarchy() && world->raycast(from, {0, -1, 0}, hit, 40.0f);
    disc->enabled = ground;
    if (!ground) return;
    const float height = std::max(0.0f, hit.distance - 1.0f);  // the robot's feet are 1 below its centre
    const float k = std::max(kLeastScale, 1.0f - height / fadeHeight);
    transform().setPosition(hit.point + glm::vec3(0, kAboveGround, 0));
    transform().setLocalScale({size * k, kThickness, size * k});
}

}  // namespace korvane
