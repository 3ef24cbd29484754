/*
 * Builds the prefabs for the robots' shots, the ultimates' effects, the floating "+1" and the
 * pick-ups. Each factory makes its materials once, outside the build lambda, and captures what it
 * needs by value, so the objects a prefab builds share materials and the prefab outlives the
 * factory call. WeaponLooks::make() runs the factories and has to fill the crack and the spark
 * before the thunder item that carries them. armUltimates() then hands the ultimates' prefabs and
 * the bubble to the motor and stops shots from colliding with each other.
 */
#include "game/scenes/gameplay/WeaponLooks.hpp"

#include <array>
#include <string>

#include "game/common/GameMixer.hpp"
#include "game/common/Lifetime.hpp"
#include "game/common/SceneFlash.hpp"
#include "game/player/BulletDestroy.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/scenes/SceneKit.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/scenes/gameplay/Effects.hpp"
#include "game/world/Diamond.hpp"
#include "game/world/Helthbar.hpp"
#include "game/world/ItemThunder.hpp"
#include "game/world/PassedRemover.hpp"
#include "game/world/ShieldItemMotor.hpp"
#include "game/world/SpeedItemMotor.hpp"
#include "game/world/wingsItem.hpp"
#include "platform/anim/BobAnimation.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/audio/AudioSource.hpp"
#include "game/audio/GameClips.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/WorldAnchor.hpp"

namespace korvane::weapons {

using kv::Mesh;

namespace {

// Every robot's guns have a colour of their own; an upgrade makes the shot longer and hotter.
const std::array<glm::vec3, 3> kShotColor = {glm::vec3(1.0f, 0.62f, 0.12f), glm::vec3(0.3f, 0.92f, 1.0f),
                                             glm::vec3(0.62f, 1.0f, 0.28f)};
// Picked by level - 1, while kShotColor is picked by character. These sizes shape the look only:
// the collider in shot() is the same at each level.
const std::array<glm::vec3, 3> kShotSize = {glm::vec3(0.42f, 0.42f, 0.7f), glm::vec3(0.4f, 0.4f, 1.2f),
                                            glm::vec3(0.55f, 0.55f, 1.5f)};
// The tag follows the level and not the robot, so two robots' shots of the same level carry the
// same tag.
const Tag kShotTag[3] = {tags::fire, tags::fire1, tags::fire2};

// Expects character 0 to 2 and level 1 to 3; both index three-entry arrays with no range check.
kv::Prefab shot(int character, int level) {
    // Three levels per robot in a row: character 1 at level 2 gives 3 + 2 - 1 = 4, and character 2
    // at level 3 gives 8. The loops in WeaponLooks::make() push the shots in this same order.
    const int index = 3 * character + level - 1;
    auto glow = kit::material("Shot" + std::to_string(index), kShotColor[size_t(character)], "Unlit");
    auto core = kit::material("ShotCore", {1.0f, 1.0f, 0.92f}, "Unlit");
    const glm::vec3 size = kShotSize[size_t(level - 1)];
    const Tag tag = kShotTag[level - 1];
    return {"Shot" + std::to_string(index), [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& s = e.create("Shot");
                s.setTag(tag);
                // The layer that armUltimates() sets to ignore itself, so shots in a burst do not
                // knock into one another.
                s.layer = kProjectileLayer;
                auto& body = s.addComponent<kv::Body>();
                body.mass = 0.5f;
                // Without gravity the shot keeps its height instead of sinking towards the track.
                body.useGravity = false;
                // Longer than a step's travel, so a fast shot cannot hop over a robot's trigger.
                s.addComponent<kv::BoxCollider>().size = {0.4f, 0.4f, 1.3f};
                s.addComponent<BulletDestroy>();
                kit::part(e, {.parent = &s, .name = "Glow", .mesh = Mesh::Sphere, .scale = size, .material = glow});
                // The core scales with the glow and takes a larger share at the top level: 1.5 x
                // 0.55 = 0.825 long at level 3, against 0.7 x 0.4 = 0.28 at level 1.
                kv::GameObject& inner = kit::part(e, {.parent = &s, .name = "Core", .mesh = Mesh::Sphere,
                                                      .scale = size * (level == 3 ? 0.55f : 0.4f), .material = core});
                // Inside the glow, so its shadow lies within the glow's.
                inner.getComponent<kv::MeshRenderer>()->castShadows = false;
                return s;
            }};
}

// A bare object that carries one sound on the effects output and starts it by itself, so building
// the prefab is all it takes to play it.
kv::GameObject& soundObject(kv::Engine& e, const char* name, std::string_view clip, float volume) {
    kv::GameObject& o = e.create(name);
    auto& source = o.addComponent<kv::AudioSource>();
    source.clip = gameClips().clip(clip);
    source.playOnAwake = true;
    source.setVolume(volume);
    source.output = &gameMixer().effects();
    return o;
}

// Items are placed seven units over the robot, which the run's camera never shows; the item's
// body hangs this far below that point, where the camera sees it coming and a jump takes it.
constexpr float kItemDrop = 4.3f;

// A pick-up floats and turns over the track inside a trigger generous enough to take by a jump.
// Its look goes on the returned child; the diamond, placed at running height, hangs no lower.
template <class Behaviour>
kv::GameObject& item(kv::Engine& e, const char* name, float reach, float drop = kItemDrop) {
    // The root stays at the point where the item is placed; the trigger and the look both hang
    // below it, and only the look is scaled or animated.
    kv::GameObject& o = e.create(name);
    auto& trigger = o.addComponent<kv::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = reach;
    // The same offset as the look's, so the pick-up area stays around what the player sees. Placed
    // 7 over the robot with a drop of 4.3, the centre is 2.7 above it, and a reach of 1.3 covers
    // heights from 1.4 to 4.0.
    trigger.center = {0, -drop, 0};
    o.addComponent<Behaviour>();
    o.addComponent<PassedItem>();  // one the robot runs past is gone, not kept for the rest of the run
    kv::GameObject& look = kit::group(e, &o, "Look", {0, -drop, 0});
    look.transform().setLocalScale(glm::vec3(1.4f));  // read from afar, under the run's narrow lens
    // The caller gets the child to add parts to, and must return its parent from the prefab: the
    // root holds the trigger and the behaviour.
    return look;
}

kv::Prefab shieldItem() {
    auto bubble = kit::material("ItemShieldBubble", {0.45f, 0.85f, 1.0f}, "Unlit");
    // Translucent, so that the plate inside shows through.
    bubble->color.a = 0.45f;
    // A deep blue plate in the pale bubble: the bubble alone vanished into the ice's pale track.
    auto core = kit::material("ItemShieldCore", {0.08f, 0.3f, 0.9f}, "Unlit");
    return {"itemShield", [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& look = item<ShieldItemMotor>(e, "itemShield", 1.3f);
                kit::part(e, {.parent = &look, .name = "Bubble", .mesh = Mesh::Sphere, .scale = glm::vec3(1.4f), .material = bubble});
                kit::part(e, {.parent = &look, .name = "Plate", .mesh = Mesh::Box, .scale = {0.7f, 0.85f, 0.16f}, .material = core});
                // The pulse sits on the look and not on the root, so the trigger's radius does not
                // swell with it.
                look.addComponent<kv::PulseAnimation>().amplitude = 0.06f;
                return *look.parent();
            }};
}

kv::Prefab bootItem() {
    auto leather = kit::material("ItemBoot", {1.0f, 0.5f, 0.12f}, "Unlit");
    auto flame = kit::material("ItemBootFlame", {1.0f, 0.9f, 0.3f}, "Unlit");
    return {"itemShoe", [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& look = item<SpeedItemMotor>(e, "itemShoe", 1.3f);
                kit::part(e, {.parent = &look, .name = "Leg", .mesh = Mesh::Box, .position = {0, 0.25f, -0.1f},
                              .scale = {0.45f, 0.8f, 0.45f}, .material = leather});
                kit::part(e, {.parent = &look, .name = "Toe", .mesh = Mesh::Box, .position = {0, -0.25f, 0.2f},
                              .scale = {0.45f, 0.3f, 0.9f}, .material = leather});
                // Turned -90 degrees about x, the cone's upright axis points to -z, so the flame
                // trails behind a boot whose toe is at +z.
                kit::part(e, {.parent = &look, .name = "Flame", .mesh = Mesh::Cone, .position = {0, -0.2f, -0.6f},
                              .scale = {0.35f, 0.6f, 0.35f}, .material = flame, .eulerDegrees = {-90, 0, 0}});
                return *look.parent();
            }};
}

kv::Prefab wingsItemLook() {
    auto feather = kit::material("ItemWings", {0.92f, 0.96f, 1.0f}, "Unlit");
    // Deep blue edges hold the white wings against a pale sky, the white against a dark one.
    auto edge = kit::material("ItemWingsEdge", {0.1f, 0.28f, 0.85f}, "Unlit");
    return {"itemWings", [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& look = item<wingsItem>(e, "itemWings", 1.4f);
                // Runs twice, for -1 and 1. The sign mirrors both the position and the tilt;
                // mirroring the position alone would leave one wing drooping while the other
                // rises.
                for (int side = -1; side <= 1; side += 2) {
                    const float s = float(side);
                    kit::part(e, {.parent = &look, .name = "Blade", .mesh = Mesh::Box, .position = {0.55f * s, 0.15f, 0},
                                  .scale = {1.0f, 0.1f, 0.5f}, .material = feather, .eulerDegrees = {0, 0, 25.0f * s}});
                    // Centred at z -0.28 and 0.16 deep, the edge spans -0.36 to -0.20 and so
                    // overlaps the blade's rim at -0.25, on the side the robot comes from.
                    kit::part(e, {.parent = &look, .name = "Edge", .mesh = Mesh::Box, .position = {0.6f * s, 0.05f, -0.28f},
                                  .scale = {0.95f, 0.12f, 0.16f}, .material = edge, .eulerDegrees = {0, 0, 25.0f * s}});
                }
                return *look.parent();
            }};
}

// The zig-zag of a bolt, as three tilted bars; `height` is how far it reaches down.
void zigzag(kv::Engine& e, kv::GameObject& parent, const kit::MaterialPtr& m, float height, float width) {
    // The bars hang from the parent's origin downwards, one per third: a height of 1.5 puts their
    // centres at -0.25, -0.75 and -1.25. Each is 8% longer than its third, so that the tilted ends
    // still meet.
    const float third = height / 3.0f;
    const float tilt[3] = {18, -22, 16};
    // Sideways shifts as shares of 0.3 x height, which keeps the zig-zag's proportions at any
    // size: the middle bar moves 0.1125 at height 1.5 and 1.125 at height 15.
    const float dx[3] = {0.0f, 0.25f, -0.05f};
    for (int i = 0; i < 3; ++i)
        kit::part(e, {.parent = &parent, .name = "Segment", .mesh = Mesh::Box,
                      .position = {dx[i] * height * 0.3f, -third * (float(i) + 0.5f), 0},
                      .scale = {width, third * 1.08f, width}, .material = m, .eulerDegrees = {0, 0, tilt[i]}});
}

// Takes both effects by value and keeps them in the prefab, so they must be filled in before this
// call.
kv::Prefab thunderItem(kv::Prefab crack, kv::Prefab spark) {
    auto gold = kit::material("ItemThunder", {1.0f, 0.86f, 0.2f}, "Unlit");
    auto halo = kit::material("ItemThunderHalo", {0.62f, 0.45f, 1.0f}, "Unlit");
    halo->color.a = 0.4f;
    return {"itemThunder", [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& look = item<ItemThunder>(e, "itemThunder", 1.3f);
                // item() put the behaviour on the root, so it is reached through the look's
                // parent.
                auto& thunder = *look.parent()->getComponent<ItemThunder>();
                thunder.thunderEffect = crack;
                thunder.thunderEffect2 = spark;
                // Raised by half the bolt's height of 1.5: zigzag() builds downwards from its
                // origin, and this centres the bolt in the halo.
                kv::GameObject& bolt = kit::group(e, &look, "Bolt", {0, 0.75f, 0});
                zigzag(e, bolt, gold, 1.5f, 0.22f);
                kit::part(e, {.parent = &look, .name = "Halo", .mesh = Mesh::Sphere, .scale = glm::vec3(1.3f), .material = halo});
                look.addComponent<kv::BobAnimation>();
                return *look.parent();
            }};
}

kv::Prefab healthItem() {
    auto white = kit::material("ItemHealth", {0.96f, 0.96f, 0.96f}, "Unlit");
    auto red = kit::material("ItemHealthCross", {0.92f, 0.16f, 0.2f}, "Unlit");
    return {"itemHealth", [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& look = item<Helthbar>(e, "itemHealth", 1.3f);
                // Turned 90 degrees about x, so that the round faces look along the track instead
                // of up and down.
                kit::part(e, {.parent = &look, .name = "Disc", .mesh = Mesh::Cylinder, .scale = {1.1f, 0.12f, 1.1f},
                              .material = white, .eulerDegrees = {90, 0, 0}});
                // The cross on both faces: the robot meets the disc from its near side.
                for (float face : {-0.08f, 0.08f}) {
                    kit::part(e, {.parent = &look, .name = "Bar", .mesh = Mesh::Box, .position = {0, 0, face},
                                  .scale = {0.75f, 0.22f, 0.1f}, .material = red});
                    kit::part(e, {.parent = &look, .name = "Bar", .mesh = Mesh::Box, .position = {0, 0, face},
                                  .scale = {0.22f, 0.75f, 0.1f}, .material = red});
                }
                look.addComponent<kv::PulseAnimation>().amplitude = 0.05f;
                return *look.parent();
            }};
}

kv::Prefab boltLook() {
    auto white = kit::material("Bolt", {0.92f, 0.9f, 1.0f}, "Unlit");
    auto glow = kit::material("BoltGlow", {0.62f, 0.5f, 1.0f}, "Unlit");
    glow->color.a = 0.45f;
    return {"ThunderBolt", [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& o = e.create("ThunderBolt");
                // The bolt reaches 15 units down from its origin, so it has to be placed at its
                // top end. The second pass follows the same path at 0.8 wide instead of 0.28, and
                // its translucent bars form a glow around the white ones.
                zigzag(e, o, white, 15.0f, 0.28f);
                zigzag(e, o, glow, 15.0f, 0.8f);
                o.addComponent<Lifetime>().seconds = 0.2f;
                o.addComponent<SceneFlash>().color = {0.35f, 0.3f, 0.55f};
                return o;
            }};
}

kv::Prefab flashLook() {
    auto white = kit::material("UltimateFlash", {1.0f, 1.0f, 1.0f}, "Unlit");
    white->color.a = 0.8f;
    return {"LightUltimate", [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& o = e.create("LightUltimate");
                // Smaller than an item's halo and mostly opaque; the wider effect comes from the
                // SceneFlash. Unlike the bolt, this object is given no Lifetime here.
                kit::part(e, {.parent = &o, .name = "Glow", .mesh = Mesh::Sphere, .scale = glm::vec3(0.9f), .material = white});
                o.addComponent<SceneFlash>().color = {0.6f, 0.6f, 0.8f};
                return o;
            }};
}

// The floating "+1": child 0 holds the label (child 0) and a battery sprite (child 1).
kv::Prefab bubbleLook() {
    return {"BublePoint", [](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& root = e.create("BublePoint");
                root.addComponent<kv::WorldAnchor>();
                kv::GameObject& holder = ui::node(e, {.parent = &root, .name = "Holder", .size = {120, 50}});
                // The label has to be made before the battery: their order of creation gives them
                // child indices 0 and 1.
                ui::label(e, {.parent = &holder, .name = "Label", .text = "+1", .fontSize = 34, .size = {90, 50},
                              .offset = {-12, 0}, .color = ui::kAccent});
                kv::GameObject& battery = ui::node(e, {.parent = &holder, .name = "Battery", .size = {16, 28}, .offset = {40, 0}});
                ui::image(battery, ui::kGood);
                return root;
            }};
}

}  // namespace

kv::Prefab diamondItem() {
    auto gem = kit::material("Diamond", {1.0f, 0.55f, 0.85f}, "Unlit");
    return {"Diamond", [=](kv::Engine& e) -> kv::GameObject& {
                // A drop of 0 leaves the trigger and the gem at the root itself, because
                // TileBuilder::diamond() already sets the root at the height where it is to be
                // taken.
                kv::GameObject& look = item<Diamond>(e, "Diamond", 0.9f, 0);
                // Turned 45 degrees about two axes, the plain box stands on a corner and reads as
                // a cut gem.
                kit::part(e, {.parent = &look, .name = "Gem", .mesh = Mesh::Box, .scale = glm::vec3(0.55f),
                              .material = gem, .eulerDegrees = {45, 0, 45}});
                look.addComponent<kv::BobAnimation>();
                return *look.parent();
            }};
}

// Wraps a burst under its own name, so it can stand in wherever the plain one is used. The burst
// must be a filled prefab, as it is built without a test for an empty one.
kv::Prefab withPickupSound(kv::Prefab burst) {
    return {burst.name, [burst](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& o = burst.build(e);
                // The source sits on the burst's own object, so the sound can last no longer than
                // that object does.
                auto& source = o.addComponent<kv::AudioSource>();
                source.clip = gameClips().clip(clips::PICKUP);
                source.output = &gameMixer().effects();
                source.setVolume(0.8f);
                return o;
            }};
}

WeaponLooks WeaponLooks::make() {
    WeaponLooks l;
    // Robots outside, levels inside: this order makes shots[3 * character + level - 1] the right
    // entry. With the loops swapped, index 1 would be the second robot's first shot instead of the
    // first robot's second.
    for (int c = 0; c < 3; ++c)
        for (int level = 1; level <= 3; ++level) l.shots.push_back(shot(c, level));
    l.bolt = boltLook();
    l.flash = flashLook();
    l.thunderSound = {"SoundThunder", [](kv::Engine& e) -> kv::GameObject& { return soundObject(e, "SoundThunder", clips::THUNDER, 0.9f); }};
    l.moonbeamSound = {"SoundMoonbeam", [](kv::Engine& e) -> kv::GameObject& { return soundObject(e, "SoundMoonbeam", clips::NOTIFY, 0.7f); }};
    l.bubble = bubbleLook();
    // The same clip as the strike's at half its volume, 0.45 against 0.9.
    l.crack = {"ThunderCrack", [](kv::Engine& e) -> kv::GameObject& { return soundObject(e, "ThunderCrack", clips::THUNDER, 0.45f); }};
    l.spark = effects::burst("ThunderSpark", glm::vec3(1.0f, 0.86f, 0.3f), 10, 0.14f, 5.0f, 0.5f, 2.0f);
    l.shield = shieldItem();
    l.boot = bootItem();
    l.wings = wingsItemLook();
    // Has to come after the crack and the spark are set; any earlier and the item would carry
    // empty prefabs.
    l.thunder = thunderItem(l.crack, l.spark);
    l.health = healthItem();
    l.diamond = diamondItem();
    return l;
}

// Expects looks already filled by WeaponLooks::make(). The shots and the pick-ups are not handed
// over here.
void armUltimates(PlayerMotor& motor, const WeaponLooks& looks) {
    // The rule goes to the physics world that is current at this moment, so call this once the
    // scene's world exists. With none, the rule is skipped and the motor still gets its prefabs.
    if (auto* world = kv::PhysicsWorld::current())
        world->ignoreLayerCollision(kProjectileLayer, kProjectileLayer);
    motor.thunderEffect = looks.bolt;
    motor.lightUltimate = looks.flash;
    motor.soundThunder = looks.thunderSound;
    motor.soundMoonbeamEffect = looks.moonbeamSound;
    motor.bublePoint = looks.bubble;
}

}  // namespace korvane::weapons
