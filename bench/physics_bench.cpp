// A run's physics load: a 600-unit stretch of track with 460 static colliders (ground tiles,
// obstacles, pick-up and trap triggers) and 40 moving ones (the robot and its shield, enemies with
// a mover and a hit trigger each, projectiles flying down the track).
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/SphereCollider.hpp"

using namespace kv;

namespace {

// Equals the ground laid by Track: 20 tiles of 30 units, from z 0 to 600.
constexpr float kTrack = 600.0f;

// Changes z alone, so the object keeps its lane and height. It writes the local position while
// callers test the world one; the two agree because the objects passed here have no parent.
void backTo(Transform& t, float z) {
    glm::vec3 p = t.localPosition();
    p.z = z;
    t.setLocalPosition(p);
}

// Walks an enemy towards the robot like the game's ground robots do.
struct Walker : Component {
    // Null until start runs. Update uses it unchecked, so a CharacterMover must sit on the same
    // object, as Track arranges.
    CharacterMover* mover = nullptr;
    float speed = 2.0f, vy = 0.0f;
    void start() override { mover = gameObject().getComponent<CharacterMover>(); }
    void update() override {
        // The small downward speed on the ground keeps the mover pressed against it. In the air
        // each update takes off another 0.3: -0.02, -0.32, -0.62.
        vy = mover->isGrounded() ? -0.02f : vy - 0.3f;
        mover->move(glm::vec3(0.0f, vy, -speed) * 0.02f);
        // An enemy passing z 5 reappears at 595, so the number of walkers on the track never
        // drops.
        if (transform().position().z < 5.0f) backTo(transform(), kTrack - 5.0f);
    }
};

// The scene shared by the benchmarks here; each builds its own, so none inherits positions moved
// by another.
struct Track {
    Engine engine;
    // The engine takes ownership and this reference points into it. Members are initialised in
    // order of declaration, so engine has to stay above world.
    PhysicsWorld& world = engine.addSystem(std::make_unique<PhysicsWorld>());
    std::vector<Body*> bullets;
    CharacterMover* robot = nullptr;
    // Counted by hand while building: 2 for the robot and shield, 14 times 2 for the enemies and
    // 10 projectiles make 40.
    int dynamicColliders = 0;

    explicit Track(bool walkers) {
        // The fixed seed repeats the same layout on each run. Walker speeds are drawn after the
        // boxes are placed, so the static part is the same with or without walkers.
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        auto box = [&](glm::vec3 c, glm::vec3 s, bool trigger) -> GameObject& {
            GameObject& o = engine.create("Box");
            o.transform().setLocalPosition(c);
            auto& b = o.addComponent<BoxCollider>();
            b.size = s;
            b.isTrigger = trigger;
            return o;
        };
        // Tile tops lie at y 0 and the tiles meet end to end: the first spans z 0 to 30, the last
        // 570 to 600.
        for (int i = 0; i < 20; ++i) box({0, -0.25f, 15.0f + 30.0f * float(i)}, {10, 0.5f, 30}, false);
        for (int i = 0; i < 440; ++i) {
            const bool trigger = i % 2 == 0;
            // Even boxes are triggers hanging from y 2.5 to 3.5, odd ones are solid and stand on
            // the ground from 0 to 1. Centres spread over x -4 to 4.
            box({8 * (u(rng) - 0.5f), trigger ? 3.0f : 0.5f, kTrack * u(rng)}, {1, 1, 1}, trigger);
        }
        GameObject& player = engine.create("Robot");
        player.transform().setLocalPosition({0, 1.02f, 10});
        robot = &player.addComponent<CharacterMover>();
        engine.create("Shield", &player).addComponent<SphereCollider>().isTrigger = true;
        dynamicColliders += 2;
        for (int i = 0; i < 14; ++i) {
            GameObject& e = engine.create("Enemy");
            e.layer = 11;
            e.transform().setLocalPosition({0, 1.02f, 40.0f + 35.0f * float(i)});
            e.addComponent<CharacterMover>();
            e.addComponent<BoxCollider>().isTrigger = true;
            if (walkers) e.addComponent<Walker>().speed = 1 + 2 * u(rng);
            dynamicColliders += 2;
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& b = engine.create("fire");
            b.transform().setLocalPosition({0, 1.5f, 12.0f + 50.0f * float(i)});
            b.addComponent<SphereCollider>().radius = 0.15f;
            auto& body = b.addComponent<Body>();
            body.useGravity = false;
            // At 24 units a second a projectile covers 0.48 units in a step of 0.02 s.
            body.velocity = {0, 0, 24};
            bullets.push_back(&body);
            dynamicColliders += 1;
        }
        // Enemies are all on layer 11, so their movers and triggers are not paired with those of
        // other enemies.
        world.ignoreLayerCollision(11, 11);
        engine.frame(0.02f);
        engine.frame(0.02f);
    }
    // Has to follow each step that moves the bodies; otherwise the projectiles would leave the
    // track for good and the later steps would have less to collide.
    void recycleBullets() {
        for (Body* b : bullets)
            if (b->transform().position().z > kTrack) backTo(b->transform(), 12.0f);
    }
};

// Steps the world directly instead of running a frame, so component updates are not in the time.
void BM_FixedStep500Colliders(benchmark::State& state) {
    Track t(false);
    for (auto _ : state) {
        t.world.fixedStep(0.02f);
        t.recycleBullets();
    }
    state.counters["colliders"] = double(t.world.colliderCount());
    state.counters["dynamic"] = t.dynamicColliders;
}
BENCHMARK(BM_FixedStep500Colliders)->Unit(benchmark::kMicrosecond);

// A whole frame of the run: one fixed step plus fifteen movers moving in update.
void BM_FrameWithFifteenMovers(benchmark::State& state) {
    // With walkers, the 14 enemies and the robot make the fifteen movers.
    Track t(true);
    float vy = 0;
    for (auto _ : state) {
        vy = t.robot->isGrounded() ? -0.3f : vy - 0.4f;
        // Forward travel is 13 times 0.02, or 0.26 units a frame, so an unhindered lap from z 10
        // to 590 takes about 2231 frames.
        t.robot->move(glm::vec3(0, vy, 13) * 0.02f);
        if (t.robot->transform().position().z > kTrack - 10) backTo(t.robot->transform(), 10);
        t.engine.frame(0.02f);
        t.recycleBullets();
    }
}
BENCHMARK(BM_FrameWithFifteenMovers)->Unit(benchmark::kMicrosecond);

// No frame or physics step runs in the loop, so the time is that of the robot's own move among
// colliders that stand still.
void BM_MoverMoveOnTrack(benchmark::State& state) {
    Track t(false);
    float vy = 0;
    for (auto _ : state) {
        vy = t.robot->isGrounded() ? -0.3f : vy - 0.4f;
        t.robot->move(glm::vec3(0, vy, 13) * 0.02f);
        if (t.robot->transform().position().z > kTrack - 10) backTo(t.robot->transform(), 10);
    }
}
BENCHMARK(BM_MoverMoveOnTrack)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownTheTrack(benchmark::State& state) {
    Track t(false);
    RaycastHit hit;
    float z = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.world.raycast({0, 0.5f, z}, {0, 0, 1}, hit, 50.0f));
        // The start advances one unit per cast and returns to 10 after passing 540, so a ray of 50
        // units still ends on the track: the furthest runs from 541 to 591.
        z = z > kTrack - 60 ? 10 : z + 1.0f;
    }
}
BENCHMARK(BM_RaycastDownTheTrack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
