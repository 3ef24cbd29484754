/*
 * Builds the robots shown in the roster by wrapping the run's models. Each prefab, when
 * instantiated, reads the robot's stored level, places the run's model under a rig and adds a
 * shoulder piece and two guns, either at their mounts or at the point they fly in from. The order
 * in which children are created matters, since the parts are reached by position.
 */
#include "game/scenes/menu/RosterModels.hpp"
#include "game/scenes/menu/MenuKit.hpp"

#include "game/meta/SelectCharacter.hpp"
#include "game/meta/characterDisplay.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/anim/SpinAnimation.hpp"

namespace korvane::rosterModels {

namespace {
using kv::Mesh;

// Where each robot's upgrade parts sit, matching the run's model.
constexpr float kShoulderX[3] = {0.62f, 0.55f, 0.78f};
// How far away the parts wait before they fly in.
constexpr glm::vec3 kShoulderFrom{0, 3.5f, 0};
// Sideways distance, added for the right gun and subtracted for the left, so each comes in from
// its own side.
constexpr float kGunFrom = 2.6f;

// A hidden glow that pulses once switched on. It is added after its parent's other children, so it
// stays the last one.
kv::GameObject& sparkle(kv::Engine& e, kv::GameObject* parent, const robots::RobotLook& look) {
    kv::GameObject& fx = kit::part(e, {.parent = parent, .name = "Sparkle", .mesh = Mesh::Sphere, .position = {0, 0, 0},
                                       .scale = glm::vec3(0.7f), .material = look.glow});
    fx.addComponent<kv::PulseAnimation>().amplitude = 0.4f;
    fx.setActive(false);
    return fx;
}

// The pieces are placed relative to the group, so moving the group carries the whole gun. The
// cylinders are turned 90 degrees to lie along z.
kv::GameObject& heavyGun(kv::Engine& e, kv::GameObject* parent, const char* name, glm::vec3 at,
                         const robots::RobotLook& look) {
    kv::GameObject& gun = kit::group(e, parent, name, at);
    kit::part(e, {.parent = &gun, .name = "Upper", .mesh = Mesh::Box, .position = {0, 0, 0},
                  .scale = glm::vec3(0.34f, 0.6f, 0.36f), .material = look.dark});
    kit::part(e, {.parent = &gun, .name = "Barrel", .mesh = Mesh::Cylinder, .position = {0, -0.12f, 0.36f},
                  .scale = glm::vec3(0.2f, 0.36f, 0.2f), .material = look.metal, .eulerDegrees = {90, 0, 0}});
    kit::part(e, {.parent = &gun, .name = "Muzzle", .mesh = Mesh::Cylinder, .position = {0, -0.12f, 0.74f},
                  .scale = glm::vec3(0.24f, 0.05f, 0.24f), .material = look.glow, .eulerDegrees = {90, 0, 0}});
    return gun;
}

kv::GameObject& build(kv::Engine& e, int c, const kv::Prefab& runModel, const robots::RobotLook& look) {
    // The key counts robots from 1 while the index c counts from 0, so robot 0 reads
    // RobotLevel(1).
    const int level = get(keys::RobotLevel(c + 1));
    kv::GameObject& root = e.create(runModel.name);
    root.addComponent<characterDisplay>();
    kv::GameObject& rig = kit::group(e, &root, "Rig");
    // Parts must be created before the body: it has to be the rig's first child, as the rig is the
    // root's.
    kv::GameObject& parts = kit::group(e, &rig, "Parts");
    kv::GameObject& body = kv::instantiate(runModel, &rig);
    body.name = "Body";
    body.addComponent<kv::Animator>();

    // The run model's own upgrade parts make way for the roster's, which move; its first arms
    // are the old guns that fall off at level 3.
    for (kv::GameObject* part : std::vector<kv::GameObject*>(body.children())) {
        if (part->compareTag(tags::Level2) || part->compareTag(tags::Level3)) part->setActive(false);
        if (part->compareTag(tags::Level1)) {
            part->setTag(part->name == "ArmL1" ? tags::RobotLeftHand : tags::RobotRightHand);
            // Only the arm itself keeps a hand tag, so a search by tag does not land on one of its
            // pieces.
            for (kv::GameObject* m : part->children()) m->setTag("Untagged");
            if (level >= 3) part->setActive(false);
        }
    }

    const float x = kShoulderX[c];
    // For the first robot the mount is at x 0.62 * 0.6 = 0.372 and y 0.75; below level 2 the piece
    // waits 3.5 higher, at y 4.25.
    const glm::vec3 shoulderMount{x * 0.6f, 0.75f, -0.05f};
    kv::GameObject& shoulder = kit::group(e, &parts, "ShoulderPiece", level >= 2 ? shoulderMount : shoulderMount + kShoulderFrom);
    kit::part(e, {.parent = &shoulder, .name = "Base", .mesh = Mesh::Box, .position = {0, 0, 0},
                  .scale = {0.3f, 0.2f, 0.35f}, .material = look.dark});
    kit::part(e, {.parent = &shoulder, .name = "Tube", .mesh = Mesh::Cylinder, .position = {0, 0.12f, 0.2f},
                  .scale = {0.14f, 0.3f, 0.14f}, .material = look.metal, .eulerDegrees = {90, 0, 0}});
    auto& hum = shoulder.addComponent<kv::PulseAnimation>();
    hum.amplitude = 0.06f;
    // The hum runs only when the piece already sits at its mount.
    hum.enabled = level >= 2;
    sparkle(e, &shoulder, look);  // last child: the effect when it locks in
    kit::group(e, &parts, "ShoulderMount", shoulderMount);

    // For the first robot the mounts are at x 0.74 and -0.74; below level 3 the guns wait at 3.34
    // and -3.34, switched off.
    const glm::vec3 rightMount{x + 0.12f, 0.5f, 0}, leftMount{-x - 0.12f, 0.5f, 0};
    kv::GameObject& right = heavyGun(e, &parts, "NewRightGun", level >= 3 ? rightMount : rightMount + glm::vec3(kGunFrom, 0, 0), look);
    kv::GameObject& rm = kit::group(e, &parts, "RightGunMount", rightMount);
    sparkle(e, &rm, look);
    kv::GameObject& left = heavyGun(e, &parts, "NewLeftGun", level >= 3 ? leftMount : leftMount - glm::vec3(kGunFrom, 0, 0), look);
    kv::GameObject& lm = kit::group(e, &parts, "LeftGunMount", leftMount);
    sparkle(e, &lm, look);
    right.setActive(level >= 3);
    left.setActive(level >= 3);
    return root;
}
}  // namespace

std::array<kv::Prefab, 3> make(const robots::RobotLook& look) {
    const std::array<kv::Prefab, 3> run = robots::makeModels(look);
    std::array<kv::Prefab, 3> out;
    // The lambda holds copies of the run models and the look, so the prefab may outlive this call.
    // The level is read at each instantiation, not here.
    for (int c = 0; c < 3; ++c)
        out[size_t(c)] = {run[size_t(c)].name,
                          [run, c, look](kv::Engine& e) -> kv::GameObject& { return build(e, c, run[size_t(c)], look); }};
    return out;
}

}  // namespace korvane::rosterModels
