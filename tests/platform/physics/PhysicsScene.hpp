#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace kv::test {

// Writes down every physics callback its object hears, as "enter Other", "exit Other", "hit Other".
struct Recorder : Component {
    std::vector<std::string> log;
    std::vector<Collision> hits;
    void onTriggerEnter(Collider& other) override { log.push_back("enter " + other.gameObject().name); }
    void onTriggerExit(Collider& other) override { log.push_back("exit " + other.gameObject().name); }
    void onCollisionEnter(const Collision& c) override {
        log.push_back("hit " + c.other->name);
        hits.push_back(c);
    }
    int count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }
};

// An engine with a physics world, stepped at the fixed rate so each frame is one physics step.
class PhysicsScene : public ::testing::Test {
protected:
    static constexpr float dt = 0.02f;
    Engine engine;
    PhysicsWorld& world = engine.addSystem(std::make_unique<PhysicsWorld>());

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }

    GameObject& box(const std::string& name, glm::vec3 center, glm::vec3 size, bool trigger = false,
                    GameObject* parent = nullptr) {
        GameObject& o = engine.create(name, parent);
        o.transform().setLocalPosition(center);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    // A ground slab whose top is at y = top, running along z from z0 to z1.
    GameObject& ground(const std::string& name, float z0, float z1, float top = 0.0f, float thickness = 0.5f) {
        return box(name, {0.0f, top - thickness * 0.5f, 0.5f * (z0 + z1)}, {10.0f, thickness, z1 - z0});
    }
    // The robot's capsule: radius 0.5, height 2, so its feet are 1 below the object's position.
    CharacterMover& mover(const std::string& name, glm::vec3 position) {
        GameObject& o = engine.create(name);
        o.transform().setLocalPosition(position);
        auto& m = o.addComponent<CharacterMover>();
        m.radius = 0.5f;
        m.height = 2.0f;
        return m;
    }
    static float feet(const CharacterMover& m) { return m.transform().position().y - 1.0f; }
};

}  // namespace kv::test
