/*
 * Extends the motor's track with everything needed to fire: arm joints with tagged mounts, nine
 * projectile templates and the fire control. A test picks the character and level in the
 * constructor, calls press and release, advances frames and then inspects the live projectiles
 * through shots. The constructor's order matters, because keys, mounts and templates must be in
 * place before the first frame.
 */
#pragma once
#include <string>

#include "MotorFixture.hpp"
#include "game/player/BulletDestroy.hpp"
#include "game/player/firebutton.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace korvane::testing {

// The motor's flat track with gun arms on the robot's model (each arm a joint holding its mount, plus a
// pair of shoulder cannons), the nine projectile templates "Shot0".."Shot8" and a fire control.
// Stored keys the fire control reads are written before it starts.
struct WeaponFixture : MotorFixture {
    // Launch speed is force times step divided by mass, so tests need this value to work out what
    // to expect.
    static constexpr float kShotMass = 0.5f;
    firebutton* fire = nullptr;
    kv::GameObject *leftArm = nullptr, *rightArm = nullptr, *shoulders = nullptr;

    // The character counts from zero, while the level key counts from one.
    WeaponFixture(int character, int level) {
        set(keys::CHOOSED_CHARACTER, character);
        set(keys::RobotLevel(character + 1), level);
        kv::Engine& e = *engine;
        kv::GameObject* robot = motor->gameObject().child(1);  // the model
        // The mount hangs on the joint, so turning the joint changes both where a shot starts and
        // where it faces.
        auto mount = [&](kv::GameObject* joint, const char* tag, glm::vec3 at) {
            kv::GameObject& m = e.create("Mount", joint);
            m.setTag(tag);
            m.transform().setLocalPosition(at);
        };
        leftArm = &e.create("ArmL", robot);
        leftArm->transform().setLocalPosition({-0.6f, 0.2f, 0});
        mount(leftArm, "RobotLeftHand", {0, 0, 0.7f});
        rightArm = &e.create("ArmR", robot);
        rightArm->transform().setLocalPosition({0.6f, 0.2f, 0});
        mount(rightArm, "RobotRightHand", {0, 0, 0.7f});
        shoulders = &e.create("Shoulders", robot);
        mount(shoulders, "RightShoulder", {0.4f, 0.8f, 0.5f});
        mount(shoulders, "LeftShoulder", {-0.4f, 0.8f, 0.5f});
        fire = &e.create("FireButton").addComponent<firebutton>();
        // The position in the list matters: three templates for each character, ordered by level.
        // Character 1 at level 2 takes 1 * 3 + 1, which is "Shot4".
        for (int i = 0; i < 9; ++i) fire->fire.push_back(shot(i));
        frames(1);
    }

    static kv::Prefab shot(int i) {
        static const char* tags[3] = {"fire", "fire1", "fire2"};
        return {"Shot" + std::to_string(i), [i](kv::Engine& e) -> kv::GameObject& {
                    kv::GameObject& s = e.create("Shot");
                    s.setTag(tags[i % 3]);
                    auto& body = s.addComponent<kv::Body>();
                    body.mass = kShotMass;
                    // Without gravity a shot keeps the direction it was launched in, which the
                    // tests measure.
                    body.useGravity = false;
                    s.addComponent<kv::SphereCollider>().radius = 0.2f;
                    s.addComponent<BulletDestroy>();
                    return s;
                }};
    }
    // Destroyed objects can still be listed, so they are skipped. The prefix does not catch
    // "Shoulders".
    std::vector<kv::GameObject*> shots() const {
        std::vector<kv::GameObject*> out;
        for (auto* o : engine->objects())
            if (!o->destroyed() && o->name.starts_with("Shot")) out.push_back(o);
        return out;
    }
    void press() { fire->onPointerDown({}); }
    void release() { fire->onPointerUp({}); }
};

}  // namespace korvane::testing
