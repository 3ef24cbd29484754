#pragma once
#include <memory>

#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/ui/Text.hpp"
#include "tests/game/SlotTree.hpp"

namespace korvane::testing {

// A flat track (ground top at -1) with the robot on it at z = 2 and a run controller whose
// level the test sets; the distance count is held so the level stays put.
struct MotorFixture {
    static constexpr float kDt = 1.0f / 60.0f;
    kv::PrefsStore store;
    std::unique_ptr<kv::Engine> engine;
    kv::ScriptedInput* input = nullptr;
    PlayerMotor* motor = nullptr;
    GameManager* gm = nullptr;
    kv::GameObject* display = nullptr;  // the flight display

    // groundEnd is the z where the track stops. The default leaves over six minutes of running at
    // 13 units a second, so only a test that passes a short track meets the edge.
    explicit MotorFixture(float groundEnd = 5000.0f) {
        kv::PrefsStore::setCurrent(&store);
        engine = std::make_unique<kv::Engine>();
        engine->addSystem(std::make_unique<kv::PhysicsWorld>());
        auto backend = std::make_unique<kv::ScriptedInput>();
        // The pointer is taken before the move, because the input system owns the backend
        // afterwards and tests still script keys through it.
        input = backend.get();
        engine->addSystem(std::make_unique<kv::InputSystem>(std::move(backend)));
        engine->scenes().add("GamePlay", [this, groundEnd](kv::Engine& e) { build(e, groundEnd); });
        engine->scenes().add("EndGame", [](kv::Engine& e) { e.create("EndRoot"); });
        engine->loadSceneNow(0);
        frames(1);
        // These two lines must follow the load, since gm is null until build() has run.
        gm->countPaused = true;
        gm->distanceToNextLevel = 1e9f;
    }
    ~MotorFixture() {
        // The engine goes first, while the store is still current, so components torn down here
        // can still reach their preferences.
        engine.reset();
        kv::PrefsStore::setCurrent(nullptr);
    }

    void build(kv::Engine& e, float groundEnd) {
        auto& ground = e.create("Ground");
        ground.setTag(tags::Ground);
        const float start = -20.0f;
        ground.transform().setLocalPosition({0, -1.5f, (start + groundEnd) * 0.5f});
        ground.addComponent<kv::BoxCollider>().size = {6, 1, groundEnd - start};

        auto& robot = e.create("Player");
        robot.setTag(tags::Player);
        robot.transform().setLocalPosition({0, 0, 2});
        addSlots<RobotChild>(e, robot);
        auto& mover = robot.addComponent<kv::CharacterMover>();
        mover.radius = 0.45f;
        mover.height = 2.0f;
        motor = &robot.addComponent<PlayerMotor>();
        motor->animator = &robot.addComponent<kv::Animator>();

        display = &e.create("FlightDisplay");
        addSlots<FlightDisplayChild>(e, *display);
        kv::GameObject& looks = at(*display, FlightDisplayChild::Looks);
        addSlots<FlightLooksChild>(e, looks);
        addSlots<FlightReadyChild>(e, at(looks, FlightLooksChild::Ready));
        at(at(looks, FlightLooksChild::Ready), FlightReadyChild::Count).addComponent<kv::Text>();
        at(looks, FlightLooksChild::Spent).setActive(false);
        motor->haveSpell = {display};

        gm = &e.create("GameManager").addComponent<GameManager>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kDt);
    }
    void setLevel(int level) { gm->dificultLevel = level; }
    // Runs until the robot stands on the ground (or the budget runs out).
    bool land(int budget = 600) {
        // One frame runs before the first check, so a grounded flag from before a jump or a level
        // change is not taken as the answer.
        frames(1);
        while (!motor->controller->isGrounded() && budget-- > 0) frames(1);
        return motor->controller->isGrounded();
    }
    float height() const { return motor->transform().position().y; }
    kv::GameObject* ready() const { return &at(at(*display, FlightDisplayChild::Looks), FlightLooksChild::Ready); }
    kv::GameObject* spent() const { return &at(at(*display, FlightDisplayChild::Looks), FlightLooksChild::Spent); }
    std::string label() const { return at(*ready(), FlightReadyChild::Count).getComponent<kv::Text>()->text; }
};

}  // namespace korvane::testing
