/*
 * Builds the three playable robots and their wings out of simple meshes. makeModels returns
 * prefabs that do no work until they are run, and each then calls buildModel for its character.
 * One number from 0 to 2 picks the shape, name, body and trim colour, so those tables must keep
 * the same order. Arms and cannons are tagged by upgrade level and carry empty mounts with their
 * own tags, which is how other code can find them. Wings are made separately, under a parent the
 * caller chooses.
 */
#include "game/scenes/gameplay/RobotModels.hpp"

#include "game/state/SceneNames.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/BobAnimation.hpp"
#include "platform/anim/ShowHideAnimation.hpp"
#include "platform/anim/SpinAnimation.hpp"
#include "platform/anim/SwingAnimation.hpp"

namespace korvane::robots {

using kv::Mesh;

// Body and trim are indexed by character number. Dark, metal and glow are shared by all three
// robots, so a change to one of them shows on every robot.
RobotLook RobotLook::make() {
    RobotLook l;
    l.body = {kit::material("RobotBody0", {0.88f, 0.22f, 0.2f}), kit::material("RobotBody1", {0.2f, 0.5f, 0.92f}),
              kit::material("RobotBody2", {0.3f, 0.75f, 0.32f})};
    l.trim = {kit::material("RobotTrim0", {0.95f, 0.93f, 0.9f}), kit::material("RobotTrim1", {0.95f, 0.85f, 0.3f}),
              kit::material("RobotTrim2", {0.2f, 0.2f, 0.24f})};
    l.dark = kit::material("RobotDark", {0.14f, 0.15f, 0.18f});
    l.metal = kit::material("RobotMetal", {0.62f, 0.65f, 0.7f});
    // Unlit, so visors, vents and muzzles keep their full colour in the darkest palette.
    l.glow = kit::material("RobotGlow", {0.4f, 0.95f, 1.0f}, "Unlit");
    // Only the body materials get this near-white emission colour. They are also the ones the run
    // scene hands to the player's motor.
    for (auto& b : l.body) b->emissionColor = {0.9f, 0.9f, 0.9f, 1.0f};
    return l;
}

namespace {

// Proportions of one character, in the model's units. The remaining measurements are shared or
// derived from these.
struct Shape {
    glm::vec3 torso;
    Mesh head;
    // The head's centre is placed at 0.1 plus half the torso height plus half this height. For
    // character 0 that is 0.1 + 0.4 + 0.25 = 0.75, which rests the head on the torso's top at 0.5.
    glm::vec3 headSize;
    // Distance from the centre to either arm, mirrored by sign. It must leave room for the 0.28
    // wide arm: for character 0 the arm's inner side is at 0.62 - 0.14 = 0.48, just clear of the
    // torso's side at 0.45.
    float shoulderX;
    float legX;
};

// A gun arm: the barrel points forward, the mount sits at its muzzle.
kv::GameObject& arm(kv::Engine& e, kv::GameObject* parent, const char* name, Tag tag, float x, float size,
                    const kit::MaterialPtr& shell, const RobotLook& look, Tag mountTag) {
    // The arm always starts at height 0.2. The parts are children of this group, so moving or
    // hiding the group takes the barrel and mount with it.
    kv::GameObject& a = kit::group(e, parent, name, {x, 0.2f, 0});
    a.setTag(tag);
    kit::part(e, {.parent = &a,
                  .name = "Upper",
                  .mesh = Mesh::Box,
                  .position = {0, 0, 0},
                  .scale = glm::vec3(0.28f, 0.5f, 0.3f) * size,
                  .material = shell});
    // The turn of 90 degrees lays the cylinder's own y axis along z, so the y scale sets the
    // barrel's length and not its height.
    kit::part(e, {.parent = &a,
                  .name = "Barrel",
                  .mesh = Mesh::Cylinder,
                  .position = {0, -0.1f, 0.3f * size},
                  .scale = glm::vec3(0.16f, 0.3f, 0.16f) * size,
                  .material = look.metal,
                  .eulerDegrees = {90, 0, 0}});
    kit::part(e, {.parent = &a,
                  .name = "Muzzle",
                  .mesh = Mesh::Cylinder,
                  .position = {0, -0.1f, 0.62f * size},
                  .scale = glm::vec3(0.2f, 0.04f, 0.2f) * size,
                  .material = look.glow,
                  .eulerDegrees = {90, 0, 0}});
    // An empty group with only a position and a tag, a little ahead of the muzzle. It scales with
    // the arm: 0.7 forward at size 1.0 and 0.84 at size 1.2.
    kit::group(e, &a, "Mount", {0, -0.1f, 0.7f * size}).setTag(mountTag);
    return a;
}

// The root is created without a parent, so placing it is up to whoever runs the prefab. c must be
// 0, 1 or 2, since it indexes the tables directly.
kv::GameObject& buildModel(kv::Engine& e, int c, const RobotLook& look) {
    static const Shape shapes[3] = {
        {{0.9f, 0.8f, 0.6f}, Mesh::Box, {0.6f, 0.5f, 0.55f}, 0.62f, 0.25f},
        {{0.75f, 0.85f, 0.55f}, Mesh::Sphere, {0.62f, 0.62f, 0.62f}, 0.55f, 0.2f},
        {{1.15f, 0.75f, 0.75f}, Mesh::Box, {0.7f, 0.42f, 0.6f}, 0.78f, 0.32f},
    };
    const Shape& s = shapes[c];
    const auto& body = look.body[size_t(c)];
    const auto& trim = look.trim[size_t(c)];
    // makeModels repeats this list for the prefab names. Change both together so that the prefab
    // and its root object keep the same name.
    static const char* characterNames[3] = {"Rade Rodu", "Revi Rozu", "Vaze Dudi"};

    kv::GameObject& root = e.create(characterNames[c]);
    root.addComponent<kv::BobAnimation>();

    // Torso, with a back pack that the camera sees: vents glow, thrusters below.
    kit::part(e, {.parent = &root,
                  .name = "Torso",
                  .mesh = Mesh::Box,
                  .position = {0, 0.1f, 0},
                  .scale = s.torso,
                  .material = body});
    // Narrower than the torso but 1.05 times as deep, so the belt stands out at the front and back
    // where equal depths would put two surfaces in one plane.
    kit::part(e, {.parent = &root,
                  .name = "Belt",
                  .mesh = Mesh::Box,
                  .position = {0, -0.3f, 0},
                  .scale = {s.torso.x * 0.9f, 0.12f, s.torso.z * 1.05f},
                  .material = look.dark});
    kit::part(e, {.parent = &root,
                  .name = "Chest",
                  .mesh = Mesh::Box,
                  .position = {0, 0.2f, s.torso.z * 0.5f},
                  .scale = {s.torso.x * 0.6f, 0.3f, 0.05f},
                  .material = trim});
    // Half the torso's depth plus half the pack's own 0.3 puts the pack flat against the back.
    // Negative z is behind the robot.
    kit::part(e, {.parent = &root,
                  .name = "Pack",
                  .mesh = Mesh::Box,
                  .position = {0, 0.15f, -s.torso.z * 0.5f - 0.15f},
                  .scale = {s.torso.x * 0.7f, 0.6f, 0.3f},
                  .material = trim});
    // Vents and thrusters spread with the torso's width: 0.18 * 0.9 * 2.2 gives about 0.36 for
    // character 0, and about 0.46 for the broader character 2. The vent's centre lies 0.01 behind
    // the pack's rear face, half its thickness, so it sits on that surface and not inside it.
    for (float x : {-0.18f, 0.18f}) {
        kit::part(e, {.parent = &root,
                      .name = "Vent",
                      .mesh = Mesh::Box,
                      .position = {x * s.torso.x * 2.2f, 0.25f, -s.torso.z * 0.5f - 0.31f},
                      .scale = {0.12f, 0.3f, 0.02f},
                      .material = look.glow});
        kit::part(e, {.parent = &root,
                      .name = "Thruster",
                      .mesh = Mesh::Cone,
                      .position = {x * s.torso.x * 2.2f, -0.25f, -s.torso.z * 0.5f - 0.2f},
                      .scale = {0.2f, 0.25f, 0.2f},
                      .material = look.metal,
                      .eulerDegrees = {180, 0, 0}});
    }
    // Head and visor.
    kv::GameObject& head = kit::part(e, {.parent = &root,
                                         .name = "Head",
                                         .mesh = s.head,
                                         .position = {0, 0.1f + s.torso.y * 0.5f + s.headSize.y * 0.5f, 0},
                                         .scale = s.headSize,
                                         .material = trim});
    // Children of the head are measured in head units. Here 0.5 is the front face, and a width of
    // 0.8 on a 0.6 wide head comes out as 0.48.
    kit::part(e, {.parent = &head,
                  .name = "Visor",
                  .mesh = Mesh::Box,
                  .position = {0, 0.05f, 0.5f},
                  .scale = {0.8f, 0.3f, 0.1f},
                  .material = look.glow});
    kit::part(e, {.parent = &head,
                  .name = "HeadBack",
                  .mesh = Mesh::Box,
                  .position = {0, 0.0f, -0.53f},
                  .scale = {0.6f, 0.5f, 0.1f},
                  .material = body});
    // Each character gets one headpiece of its own, also in head units, so it grows with headSize.
    // Character 2 falls to the last branch.
    if (c == 0) {
        kit::part(e, {.parent = &head,
                      .name = "Antenna",
                      .mesh = Mesh::Cylinder,
                      .position = {0.25f, 0.75f, 0},
                      .scale = {0.06f, 0.3f, 0.06f},
                      .material = look.metal});
        kit::part(e, {.parent = &head,
                      .name = "AntennaTip",
                      .mesh = Mesh::Sphere,
                      .position = {0.25f, 1.35f, 0},
                      .scale = {0.16f, 0.16f, 0.16f},
                      .material = look.glow});
    } else if (c == 1) {
        kit::part(e, {.parent = &head,
                      .name = "Fin",
                      .mesh = Mesh::Box,
                      .position = {0, 0.55f, -0.1f},
                      .scale = {0.08f, 0.35f, 0.7f},
                      .material = body});
    } else {
        kit::part(e, {.parent = &head,
                      .name = "Brow",
                      .mesh = Mesh::Box,
                      .position = {0, 0.45f, 0.1f},
                      .scale = {1.1f, 0.2f, 0.9f},
                      .material = look.dark});
    }
    // Legs swing in opposite phase while running.
    for (int side = -1; side <= 1; side += 2) {
        // The group sits at the hip and the thigh's top meets it, so the leg swings from the hip
        // and not around its own middle.
        kv::GameObject& hip = kit::group(e, &root, side < 0 ? "LegL" : "LegR", {s.legX * float(side), -0.35f, 0});
        auto& swing = hip.addComponent<kv::SwingAnimation>();
        swing.axis = {1, 0, 0};
        swing.whileParameter = params::run;
        // The sign makes the phases opposite: the left leg starts towards -32 degrees while the
        // right goes towards 32, on the same axis and at the same rate.
        swing.amplitudeDegrees = 32.0f * float(side);
        swing.swingsPerSecond = 1.7f;
        kit::part(e, {.parent = &hip,
                      .name = "Thigh",
                      .mesh = Mesh::Cylinder,
                      .position = {0, -0.25f, 0},
                      .scale = {0.24f, 0.25f, 0.24f},
                      .material = look.dark});
        kit::part(e, {.parent = &hip,
                      .name = "Foot",
                      .mesh = Mesh::Box,
                      .position = {0, -0.55f, 0.08f},
                      .scale = {0.3f, 0.14f, 0.42f},
                      .material = body});
    }
    // Upgrade parts: level 1 arms, level 2 shoulder cannons, level 3 heavy arms.
    arm(e, &root, "ArmL1", tags::Level1, -s.shoulderX, 1.0f, body, look, tags::RobotLeftHand);
    // The level 1 and level 3 arms use the same hand tags, so a model holds two mounts for each
    // hand. A search by hand tag alone cannot tell the levels apart.
    arm(e, &root, "ArmR1", tags::Level1, s.shoulderX, 1.0f, body, look, tags::RobotRightHand);
    // Both cannons sit on one joint, so the aim tilts them together.
    kv::GameObject& cannons = kit::group(e, &root, "ShoulderCannons", {0, 0.75f, -0.05f});
    // The tag is on the joint, so both cannons are shown, hidden or tilted as one.
    cannons.setTag(tags::Level2);
    for (int side = -1; side <= 1; side += 2) {
        // At 0.6 of the shoulder distance the cannons stay inside the arms: 0.37 against 0.62 for
        // character 0.
        const float x = s.shoulderX * 0.6f * float(side);
        kit::part(e, {.parent = &cannons,
                      .name = "Base",
                      .mesh = Mesh::Box,
                      .position = {x, 0, 0},
                      .scale = {0.3f, 0.2f, 0.35f},
                      .material = look.dark});
        kit::part(e, {.parent = &cannons,
                      .name = "Tube",
                      .mesh = Mesh::Cylinder,
                      .position = {x, 0.12f, 0.2f},
                      .scale = {0.14f, 0.3f, 0.14f},
                      .material = look.metal,
                      .eulerDegrees = {90, 0, 0}});
        // The tube ends at 0.5 and the mount sits at 0.55, just in front of it. Positive x is the
        // robot's right.
        kit::group(e, &cannons, "Mount", {x, 0.12f, 0.55f}).setTag(side > 0 ? tags::RightShoulder : tags::LeftShoulder);
    }
    // Level 3 swaps the arms for heavier cannons riding higher on the shoulders.
    for (kv::GameObject* a : {&arm(e, &root, "ArmL3", tags::Level3, -s.shoulderX - 0.12f, 1.2f, look.dark, look, tags::RobotLeftHand),
                              &arm(e, &root, "ArmR3", tags::Level3, s.shoulderX + 0.12f, 1.2f, look.dark, look, tags::RobotRightHand)}) {
        // arm() has no height argument, so the height is changed afterwards and x is kept. Both
        // levels of arms exist on the finished model, and nothing here hides either pair, so
        // choosing between them is left to code that uses the level tags.
        glm::vec3 p = a->transform().localPosition();
        p.y = 0.5f;
        a->transform().setLocalPosition(p);
    }
    return root;
}

}  // namespace

// Only describes the models. Each prefab builds a new robot when it is run.
std::array<kv::Prefab, 3> makeModels(const RobotLook& look) {
    std::array<kv::Prefab, 3> models;
    static const char* characterNames[3] = {"Rade Rodu", "Revi Rozu", "Vaze Dudi"};
    // look and c are captured by value because the prefabs outlive this call, and the caller's
    // look may be a local, as it is in the run scene. The copies still point to the same
    // materials.
    for (int c = 0; c < 3; ++c)
        models[size_t(c)] = {characterNames[c], [look, c](kv::Engine& e) -> kv::GameObject& { return buildModel(e, c, look); }};
    return models;
}

// The character number picks the trim colour and becomes part of the name, as in Wings0. The set
// sits slightly above the parent's origin and 0.45 behind it, at the robot's back.
kv::GameObject& wings(kv::Engine& e, kv::GameObject* parent, int character, const RobotLook& look) {
    kv::GameObject& w = kit::group(e, parent, "Wings" + std::to_string(character), {0, 0.35f, -0.45f});
    w.addComponent<kv::Animator>();
    auto& reveal = w.addComponent<kv::ShowHideAnimation>();
    // Hidden wings shrink to nothing, and the reveal runs on scaled time, so it slows or stops
    // together with the game.
    reveal.hiddenScale = 0.0f;
    reveal.unscaledTime = false;
    for (int side = -1; side <= 1; side += 2) {
        // The hinge is close to the spine and the blade reaches from about 0.05 to 1.45 beyond it,
        // so the flap turns around the wing's root.
        kv::GameObject& hinge = kit::group(e, &w, side < 0 ? "WingL" : "WingR", {0.1f * float(side), 0, 0});
        auto& flap = hinge.addComponent<kv::SwingAnimation>();
        flap.axis = {0, 0, 1};
        // About the z axis, opposite signs raise both tips at the same moment. The same trick on
        // the legs, which turn about x, drives them in opposite directions. No parameter is set
        // here, so the flap is not tied to running.
        flap.amplitudeDegrees = 30.0f * float(side);
        kit::part(e, {.parent = &hinge,
                      .name = "Blade",
                      .mesh = Mesh::Box,
                      .position = {0.75f * float(side), 0.15f, 0},
                      .scale = {1.4f, 0.08f, 0.5f},
                      .material = look.trim[size_t(character)],
                      .eulerDegrees = {0, 0, 12.0f * float(side)}});
        // A glowing strip along the blade's rear edge, which ends at -0.25. It overlaps that edge
        // by 0.01 so no gap shows, and takes the blade's 12 degree tilt to stay in line with it.
        kit::part(e, {.parent = &hinge,
                      .name = "Edge",
                      .mesh = Mesh::Box,
                      .position = {0.75f * float(side), 0.1f, -0.27f},
                      .scale = {1.3f, 0.05f, 0.06f},
                      .material = look.glow,
                      .eulerDegrees = {0, 0, 12.0f * float(side)}});
    }
    return w;
}

}  // namespace korvane::robots
