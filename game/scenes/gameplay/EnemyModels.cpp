/*
 * Builds the prefabs for everything that attacks or blocks the player on the track: ground robots,
 * giants, spikes, the flying sword and the storm cloud. A caller makes one EnemyKit first and
 * hands it to the factories that need its shared effects. Each factory prepares its materials up
 * front and returns prefabs whose closures hold copies of what they need, so an object can be
 * built long after the factory has returned. Inside a closure the root gets its colliders and
 * behaviour, while the body helpers add only the visible parts. The kind number ties together
 * name, colour, silhouette and hit points.
 */
#include "game/scenes/gameplay/EnemyModels.hpp"

#include <string>

#include "game/common/GameMixer.hpp"
#include "game/scenes/gameplay/Effects.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/BirdMotor.hpp"
#include "game/world/CloudMotor.hpp"
#include "game/world/EnemyDamage.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/EnemyHitPoints.hpp"
#include "game/world/EnemyMotor.hpp"
#include "game/world/EnemySound.hpp"
#include "game/world/HitFlash.hpp"
#include "game/world/PassedRemover.hpp"
#include "game/world/TrapController.hpp"
#include "platform/anim/SpinAnimation.hpp"
#include "platform/anim/SwingAnimation.hpp"
#include "platform/audio/AudioSource.hpp"
#include "game/audio/GameClips.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/WorldAnchor.hpp"

namespace korvane::enemies {

using kv::Mesh;
using glm::vec3;

namespace {

// A part of a model: one primitive at a place, size and turn.
kv::GameObject& P(kv::Engine& e, kv::GameObject* parent, const char* name, Mesh mesh, vec3 at, vec3 size,
                  const kit::MaterialPtr& look, vec3 turn = vec3(0)) {
    // Place, size and turn are relative to the parent, so the same part looks different under a
    // scaled or turned one. The turn is in degrees, and the model's front is -z.
    return kit::part(e, {.parent = parent,
                         .name = name,
                         .mesh = mesh,
                         .position = at,
                         .scale = size,
                         .material = look,
                         .eulerDegrees = turn});
}

// Unlit materials ignore the scene's lights, so eyes, visors and bolts keep their full colour in
// shade.
kit::MaterialPtr glowing(const char* name, vec3 rgb) { return kit::material(name, rgb, "Unlit"); }

// Materials that several models share. Changing one of these colours changes every model that uses
// it.
struct Palette {
    kit::MaterialPtr dark = kit::material("EnemyDark", {0.1f, 0.1f, 0.13f});
    kit::MaterialPtr steel = kit::material("EnemySteel", {0.7f, 0.72f, 0.78f});
    kit::MaterialPtr eyeRed = glowing("EnemyEyeRed", {1.0f, 0.12f, 0.08f});
    kit::MaterialPtr eyeCyan = glowing("EnemyEyeCyan", {0.3f, 1.0f, 0.95f});
    kit::MaterialPtr gold = glowing("EnemyGold", {1.0f, 0.8f, 0.25f});
};
// The static is built on the first call, not at program start, so no material is created before
// something asks for a model. The reference stays valid afterwards, which lets closures call this
// again instead of capturing the palette.
const Palette& palette() {
    static const Palette p;
    return p;
}

// A kind's own body colour, picked away from the crates, traps and grounds of every level.
struct Kind {
    // Used both as the prefab's name and as the name of each object built from it.
    const char* name;
    // Colours the shell material and also the burst shown at death.
    vec3 color;
};
// The row number is the kind: it must agree with the cases in groundBody and with the hit point
// table. Row 5 is the one drawn by the default case. A new row also needs the loop bound in
// groundRobots raised.
constexpr Kind kGround[6] = {{"Sir Killalot", {0.82f, 0.08f, 0.14f}},   {"Bot Out Of Hell", {0.92f, 0.16f, 0.72f}},
                             {"Terrorhurtz", {0.98f, 0.84f, 0.08f}},    {"Foxic", {0.42f, 0.96f, 0.18f}},
                             {"Mortis", {0.52f, 0.22f, 0.95f}},         {"Wheely Big Cheese", {1.0f, 0.62f, 0.1f}}};
// Here too the row number is the kind. giantBody tests it directly: 0 gets the red visor, 1 the
// narrower torso and red chest, 2 the gold trim and horns.
constexpr Kind kGiant[3] = {{"THE IRON GIANT", {0.42f, 0.5f, 0.64f}},
                            {"NINTENDO", {0.94f, 0.94f, 0.96f}},
                            {"Eve of Destruction", {0.3f, 0.1f, 0.42f}}};

// Hit points, death, reward bubble, hit flash: the same for every ground robot and giant.
template <class Points>
Points& hitPoints(kv::GameObject& root, const EnemyKit& kit, int kind, int counter, vec3 burstColor,
                  const std::string& burstName) {
    // Points is the component type to add, EnemyPoint for robots and BigEnemyPoint for giants.
    // Another type works as long as it has the fields filled in below.
    auto& p = root.addComponent<Points>();
    p.kind = kind;
    // The full number of hit points this enemy starts with.
    p.counter = counter;
    p.deadEffect = effects::burst(burstName.c_str(), burstColor, 10, 0.3f, 7.0f, 0.7f, 3.5f);
    p.deadSound = kit.killSound;
    p.bublePoint = kit.bubble;
    p.hitSound = gameClips().clip(clips::HIT);
    p.knockVoice = kit.knock;
    // No clip is set on this source. It only stays silent on creation and routes what is played
    // through it to the effects channel of the mixer.
    auto& sound = root.addComponent<kv::AudioSource>();
    sound.playOnAwake = false;
    sound.output = &gameMixer().effects();
    root.addComponent<HitFlash>().flashLook = kit.flash;
    return p;
}

// The six silhouettes. The robot's centre sits 0.7 above the ground; it faces -z, towards the robot.
void groundBody(kv::Engine& e, kv::GameObject& r, int kind, const kit::MaterialPtr& shell) {
    const Palette& c = palette();
    // Adds two mirrored eyes. Callers pass a z just in front of the body's face and the lambda
    // moves it 0.04 further out. For the tracked box, -0.51 becomes -0.55 while the hull's face is
    // at -0.5, so more than half of each 0.24 wide eye stands out.
    auto eyes = [&](float y, float z, float apart, const kit::MaterialPtr& look) {
        for (float x : {-apart, apart}) P(e, &r, "Eye", Mesh::Sphere, {x, y, z - 0.04f}, vec3(0.24f), look);
    };
    // Kind 5 has no case of its own: it lands in default, as would any unexpected number, so a
    // robot never comes out without a body.
    switch (kind) {
        case 0: {  // a heavy tracked box with two pincers
            P(e, &r, "Tracks", Mesh::Box, {0, -0.45f, 0}, {1.3f, 0.4f, 1.3f}, c.dark);
            P(e, &r, "Hull", Mesh::Box, {0, 0.05f, 0}, {1.1f, 0.7f, 1.0f}, shell);
            // The turn follows the side: x * 30 gives -12 degrees on one and +12 on the other, so
            // the front ends of the pincers lean towards each other.
            for (float x : {-0.4f, 0.4f})
                P(e, &r, "Pincer", Mesh::Box, {x, 0.0f, -0.75f}, {0.14f, 0.22f, 0.6f}, c.steel, {0, x * 30, 0});
            eyes(0.25f, -0.51f, 0.22f, c.eyeRed);
            break;
        }
        case 1: {  // a low wedge with a flame-coloured spike crest
            P(e, &r, "Base", Mesh::Box, {0, -0.4f, 0}, {1.2f, 0.4f, 1.4f}, c.dark);
            // A plain box, tipped 18 degrees so that its front dips and its back rises. That tilt
            // alone makes the wedge.
            P(e, &r, "Wedge", Mesh::Box, {0, -0.05f, 0.1f}, {1.1f, 0.45f, 1.2f}, shell, {-18, 0, 0});
            for (float x : {-0.35f, 0.0f, 0.35f})
                P(e, &r, "Spike", Mesh::Cone, {x, 0.35f, 0.2f}, {0.2f, 0.5f, 0.2f}, c.steel);
            eyes(0.05f, -0.56f, 0.3f, c.eyeRed);
            break;
        }
        case 2: {  // an upright drum swinging a great black axe
            P(e, &r, "Drum", Mesh::Cylinder, {0, -0.05f, 0}, {1.0f, 0.6f, 1.0f}, shell);
            // Dark rims at its foot and waist: a yellow drum alone sank into the desert's sand.
            P(e, &r, "Foot", Mesh::Cylinder, {0, -0.55f, 0}, {1.12f, 0.1f, 1.12f}, c.dark);
            // A little wider than the drum, 1.04 against 1.0, so the band shows outside the shell
            // instead of being buried in it.
            P(e, &r, "Band", Mesh::Cylinder, {0, -0.1f, 0}, {1.04f, 0.1f, 1.04f}, c.dark);
            // The group is the axe's pivot. The haft is 0.9 long and centred 0.45 up, so its foot
            // sits exactly on the pivot and the whole axe swings from there.
            auto& axe = kit::group(e, &r, "Axe", {0, 0.35f, 0});
            P(e, &axe, "Haft", Mesh::Box, {0, 0.45f, -0.1f}, {0.12f, 0.9f, 0.12f}, c.dark);
            P(e, &axe, "Blade", Mesh::Box, {0, 0.8f, -0.35f}, {0.08f, 0.45f, 0.5f}, c.steel);
            auto& swing = axe.addComponent<kv::SwingAnimation>();
            swing.axis = {1, 0, 0};
            swing.whileParameter = "";
            swing.amplitudeDegrees = 40;
            swing.swingsPerSecond = 1.5f;
            eyes(0.1f, -0.5f, 0.2f, c.eyeCyan);
            break;
        }
        case 3: {  // a small fox: low body, cone ears, a tail
            P(e, &r, "Body", Mesh::Box, {0, -0.3f, 0}, {0.8f, 0.5f, 1.3f}, shell);
            // Centred on the body's lower edge, -0.3 - 0.25 = -0.55, and slightly larger than the
            // body, so it shows as a dark rim on all sides.
            P(e, &r, "Belly", Mesh::Box, {0, -0.55f, 0}, {0.86f, 0.12f, 1.34f}, c.dark);  // reads on bright ground
            P(e, &r, "Head", Mesh::Box, {0, 0.05f, -0.55f}, {0.6f, 0.45f, 0.45f}, shell);
            for (float x : {-0.2f, 0.2f}) P(e, &r, "Ear", Mesh::Cone, {x, 0.45f, -0.55f}, {0.18f, 0.35f, 0.18f}, c.dark);
            P(e, &r, "Tail", Mesh::Cone, {0, 0.0f, 0.8f}, {0.25f, 0.7f, 0.25f}, c.dark, {-60, 0, 0});
            eyes(0.1f, -0.78f, 0.14f, c.eyeRed);
            break;
        }
        case 4: {  // a dark dome under a spinning steel disc
            P(e, &r, "Dome", Mesh::Sphere, {0, -0.2f, 0}, {1.2f, 0.8f, 1.2f}, shell);
            auto& disc = P(e, &r, "Disc", Mesh::Cylinder, {0, 0.3f, 0}, {1.5f, 0.06f, 1.5f}, c.steel);
            // One and a half turns a second.
            disc.addComponent<kv::SpinAnimation>().degreesPerSecond = 540;
            eyes(-0.1f, -0.58f, 0.25f, c.eyeCyan);
            break;
        }
        default: {  // two huge cheese wheels on a thin axle
            for (float x : {-0.55f, 0.55f}) {
                // The 90 degree turn lays the cylinder's axis along x, so the wheel stands upright
                // on the axle. The hub is the wheel's child, so its own y offset also runs along
                // the axle.
                auto& wheel = P(e, &r, "Wheel", Mesh::Cylinder, {x, 0.0f, 0}, {1.3f, 0.25f, 1.3f}, shell, {0, 0, 90});
                P(e, &wheel, "Hub", Mesh::Cylinder, {0, 0.6f, 0}, {0.4f, 0.3f, 0.4f}, c.dark);
            }
            P(e, &r, "Axle", Mesh::Box, {0, 0.0f, 0}, {0.9f, 0.35f, 0.5f}, c.dark);
            eyes(0.05f, -0.26f, 0.15f, c.eyeRed);
            break;
        }
    }
}

void giantBody(kv::Engine& e, kv::GameObject& g, int kind, const kit::MaterialPtr& shell) {
    const Palette& c = palette();
    const kit::MaterialPtr& trim = kind == 2 ? c.gold : c.dark;
    // One branch calls glowing(), so the whole expression yields a temporary handle, not a
    // reference into the palette. Binding it to a const reference keeps it alive until the
    // function returns.
    const kit::MaterialPtr& visor = kind == 0 ? c.eyeRed : (kind == 1 ? c.eyeCyan : glowing("GiantVisorPink", {1, 0.3f, 0.8f}));
    // The root sits 6 above the ground: legs below, torso, and the head on top.
    for (float x : {-0.8f, 0.8f}) {
        // The group is the hip joint the leg swings from. The sole ends at -2.4 - 3.45 - 0.25 =
        // -6.1, just under the ground when the root is 6 above it. Changing any of these numbers
        // makes the giant float or sink.
        auto& leg = kit::group(e, &g, "Leg", {x, -2.4f, 0});
        P(e, &leg, "Thigh", Mesh::Box, {0, -1.6f, 0}, {0.9f, 3.4f, 0.9f}, shell);
        P(e, &leg, "Foot", Mesh::Box, {0, -3.45f, -0.25f}, {1.1f, 0.5f, 1.5f}, trim);
        auto& walk = leg.addComponent<kv::SwingAnimation>();
        walk.axis = {1, 0, 0};
        walk.whileParameter = "";
        // Opposite signs at the same rate make one leg go forward while the other goes back.
        walk.amplitudeDegrees = x < 0 ? 18.0f : -18.0f;
        walk.swingsPerSecond = 0.9f;
    }
    P(e, &g, "Hips", Mesh::Box, {0, -2.0f, 0}, {2.4f, 0.7f, 1.2f}, trim);
    P(e, &g, "Torso", Mesh::Box, {0, 0.0f, 0}, {kind == 1 ? 2.6f : 3.0f, 3.2f, 1.6f}, shell);
    // The plate is centred at -0.82 and 0.1 thick, so its front is at -0.87, clear of the torso's
    // face at -0.8.
    P(e, &g, "Chest", Mesh::Box, {0, 0.4f, -0.82f}, {1.4f, 1.0f, 0.1f}, kind == 1 ? glowing("GiantRed", {0.9f, 0.1f, 0.12f}) : trim);
    for (float x : {-1.9f, 1.9f}) {
        P(e, &g, "Shoulder", Mesh::Sphere, {x, 1.2f, 0}, vec3(1.0f), trim);
        // Scaling x instead of adding to it keeps both sides mirrored: the arms sit at about 2.0
        // and the fists at 2.09 on either side.
        P(e, &g, "Arm", Mesh::Box, {x * 1.05f, -0.4f, -0.2f}, {0.7f, 2.8f, 0.7f}, shell, {-12, 0, 0});
        P(e, &g, "Fist", Mesh::Box, {x * 1.1f, -1.9f, -0.5f}, vec3(0.9f), c.dark);
    }
    auto& head = kit::group(e, &g, "Head", {0, 2.6f, 0});
    P(e, &head, "Skull", Mesh::Box, {0, 0, 0}, {1.6f, 1.4f, 1.4f}, shell);
    P(e, &head, "Visor", Mesh::Box, {0, 0.1f, -0.72f}, {1.3f, 0.35f, 0.1f}, visor);
    if (kind == 2)
        for (float x : {-0.5f, 0.5f}) P(e, &head, "Horn", Mesh::Cone, {x, 1.0f, 0}, {0.3f, 0.9f, 0.3f}, c.gold);
}

}  // namespace

// The kind indexes the table directly, so it must be a valid row. The loop in groundRobots passes
// 0 to 5.
int groundHitPoints(int kind) { return kGroundHitPoints[kind]; }
int giantHitPoints(int kind) { return kGiantHitPoints[kind]; }

// Gathers the effects and sounds that the enemies share. The prefabs copy the kit, so a change
// made to it after they are built does not reach them.
EnemyKit EnemyKit::make() {
    EnemyKit k;
    k.flash = glowing("EnemyHitFlash", {1.0f, 1.0f, 0.92f});
    k.spark = effects::burst("SwordSpark", vec3(1.0f, 0.95f, 0.6f), 12, 0.12f, 9.0f, 0.5f, 2.0f);
    // The mixer and the clips are looked up when the sound object is built, not when the kit is
    // made.
    k.killSound = {"KillSound", [](kv::Engine& e) -> kv::GameObject& {
                       kv::GameObject& o = e.create("KillSound");
                       auto& s = o.addComponent<EnemySound>();
                       s.audioEffectMaster = &gameMixer().effects();
                       s.hitEnemySounds = {gameClips().clip(clips::CRUSH), gameClips().clip(clips::EXPLOSION)};
                       return o;
                   }};
    // Above the kill, at the size a 1280x720 screen gives it.
    k.bubble = {"RewardBubble", [](kv::Engine& e) -> kv::GameObject& {
                    kv::GameObject& b = e.create("RewardBubble");
                    b.addComponent<kv::WorldAnchor>().offset = {0, 1.2f, 0};
                    b.addComponent<kv::UiRect>().sizeDelta = {120, 60};
                    // Amount and battery both hang from this holder, so they can be moved together
                    // without touching the root, which the world anchor places.
                    kv::GameObject& holder = e.create("Holder", &b);
                    kv::GameObject& text = e.create("Amount", &holder);
                    auto& t = text.addComponent<kv::Text>();
                    t.fontSize = 44;
                    t.bold = true;
                    t.color = {1.0f, 0.85f, 0.2f, 1.0f};
                    t.outline = true;
                    kv::GameObject& sprite = e.create("Battery", &holder);
                    sprite.addComponent<kv::UiRect>().place({0.5f, 0.5f}, {18, 28}, {46, 0});
                    sprite.addComponent<kv::Image>().color = {1.0f, 0.85f, 0.2f, 1.0f};
                    return b;
                }};
    return k;
}

// The position in the returned list is the kind, so the order must not change.
std::vector<kv::Prefab> groundRobots(const EnemyKit& kit) {
    std::vector<kv::Prefab> out;
    for (int kind = 0; kind < 6; ++kind) {
        const std::string name = "Robot" + std::to_string(kind);
        // Made once per kind, outside the closure, so all robots of a kind share one shell
        // material.
        const auto shell = kit::material(name + "Shell", kGround[kind].color);
        // A quarter of the kind's own colour as glow: red 0.82 gives 0.205. It keeps the shell
        // from going black in shade, and the keyword below switches emission on.
        shell->emissionColor = glm::vec4(kGround[kind].color * 0.25f, 1.0f);
        shell->enableKeyword("_EMISSION");
        // Capture must be by value: kind, name and shell end with each pass of the loop, but the
        // prefab is called later. Here kit. means the captured parameter and kit:: the namespace
        // of model helpers.
        out.push_back({kGround[kind].name, [=](kv::Engine& e) -> kv::GameObject& {
                           kv::GameObject& r = e.create(kGround[kind].name);
                           r.setTag(tags::Enemy);
                           r.layer = EnemyMotor::kEnemyLayer;
                           // Built at 1.4 high and shown a quarter larger, so it reads from afar.
                           auto& mover = r.addComponent<kv::CharacterMover>();
                           mover.radius = 0.6f;
                           mover.height = 1.75f;
                           auto& contact = r.addComponent<kv::BoxCollider>();
                           contact.isTrigger = true;
                           // Wider than the mover, 1.6 against a diameter of 1.2, so touching is
                           // noticed before the solid shapes meet. As a trigger it reports the
                           // overlap and does not block.
                           contact.size = {1.6f, 1.9f, 1.7f};
                           r.addComponent<EnemyMotor>().maxSpeed = 4;
                           hitPoints<EnemyPoint>(r, kit, kind, groundHitPoints(kind), kGround[kind].color,
                                                 name + "Burst");
                           kv::GameObject& body = kit::group(e, &r, "Body");
                           // Only the visible body is scaled; the colliders on the root are
                           // already given at final size. 1.4 * 1.25 = 1.75 is the mover's height,
                           // and the centre rises from 0.7 to 0.875, half of that.
                           body.transform().setLocalScale(vec3(1.25f));
                           groundBody(e, body, kind, shell);
                           return r;
                       }});
    }
    return out;
}

std::vector<kv::Prefab> giants(const EnemyKit& kit) {
    std::vector<kv::Prefab> out;
    for (int kind = 0; kind < 3; ++kind) {
        const std::string name = "Giant" + std::to_string(kind);
        const auto shell = kit::material(name + "Shell", kGiant[kind].color);
        out.push_back({kGiant[kind].name, [=](kv::Engine& e) -> kv::GameObject& {
                           kv::GameObject& g = e.create(kGiant[kind].name);
                           g.setTag(tags::Enemy);
                           g.layer = EnemyMotor::kEnemyLayer;
                           // The mover rides at chest height, over the crates, as the giant keeps its height.
                           auto& mover = g.addComponent<kv::CharacterMover>();
                           // Spans -0.3 to 1.3 around the root, or 5.7 to 7.3 above the ground.
                           mover.center = {0, 0.5f, 0};
                           mover.radius = 0.6f;
                           mover.height = 1.6f;
                           auto& body = g.addComponent<kv::BoxCollider>();
                           body.isTrigger = true;
                           // The body's trigger runs from -5.8 to -0.4. The head's trigger below
                           // starts at 1.4 - 1.8 = -0.4, so the two meet without a gap or overlap.
                           // Move one and the other must follow, or a hit could count for both or
                           // for neither.
                           body.center = {0, -3.1f, 0};
                           body.size = {2.6f, 5.4f, 1.6f};
                           auto& giant = g.addComponent<EnemyGiant>();
                           giant.bublePoint = kit.bubble;
                           auto& points = hitPoints<BigEnemyPoint>(g, kit, kind, giantHitPoints(kind),
                                                                   kGiant[kind].color, name + "Burst");
                           // Takes the burst that hitPoints has just made, so this line has to
                           // come after that call and both components show the same effect.
                           giant.deadEffect = points.deadEffect;
                           giantBody(e, g, kind, shell);
                           // The head reaches out towards the robot, so a second jump meets it first.
                           kit::box(e, {.parent = &g,
                                        .name = "HeadHit",
                                        .center = {0, 1.4f, -0.8f},
                                        .size = {3.6f, 3.6f, 2.8f},
                                        .trigger = true,
                                        .tag = tags::HitHeadGiant});
                           return g;
                       }});
    }
    return out;
}

// Returns a list with a single prefab. The break effect and the materials are copied into the
// closure.
std::vector<kv::Prefab> spikes(const kv::Prefab& breakEffect) {
    const auto plate = kit::material("SpikePlate", {0.85f, 0.12f, 0.1f});
    const auto stripe = kit::material("SpikeStripe", {0.1f, 0.1f, 0.1f});
    const auto steel = palette().steel;
    return {{"Spike", [=](kv::Engine& e) -> kv::GameObject& {
                 // Placed 0.6 under the ground's top: the plate lies on the ground, the spikes stand.
                 kv::GameObject& s = e.create("Spike");
                 s.setTag(tags::Urban_trace);
                 auto& trigger = s.addComponent<kv::BoxCollider>();
                 trigger.isTrigger = true;
                 // Covers 0.55 to 1.45 above the root. With the root 0.6 under the ground's top,
                 // that is from just below the surface to 0.85 over it. The box is also 0.2
                 // narrower than the plate, so brushing the plate's edge does not count.
                 trigger.center = {0, 1.0f, 0};
                 trigger.size = {3.4f, 0.9f, 1.1f};
                 s.addComponent<TrapController>().deadEffect = breakEffect;
                 s.addComponent<PassedRemover>();
                 P(e, &s, "Plate", Mesh::Box, {0, 0.62f, 0}, {3.6f, 0.06f, 1.2f}, plate);
                 // The plate's top is at 0.62 + 0.03 = 0.65 and each stripe fills 0.65 to 0.67, so
                 // the stripes lie on the plate and do not flicker against it.
                 for (float x : {-1.2f, 0.0f, 1.2f}) P(e, &s, "Stripe", Mesh::Box, {x, 0.66f, 0}, {0.3f, 0.02f, 1.2f}, stripe);
                 for (float x : {-1.4f, -0.7f, 0.0f, 0.7f, 1.4f})
                     P(e, &s, "Spike", Mesh::Cone, {x, 1.05f, 0}, {0.32f, 0.8f, 0.32f}, steel);
                 return s;
             }}};
}

kv::Prefab flyingSword(const EnemyKit& kit, const kv::Prefab& redMarker) {
    const auto blade = kit::material("SwordBlade", {0.85f, 0.88f, 0.95f});
    blade->emissionColor = {0.3f, 0.3f, 0.35f, 1.0f};
    blade->enableKeyword("_EMISSION");
    const auto edge = glowing("SwordEdge", {1.0f, 0.25f, 0.15f});
    const auto hilt = palette().gold;
    auto halo = glowing("SwordHalo", {1.0f, 0.15f, 0.1f});
    // Partly transparent, so the sword stays visible through it. The material is shared, so this
    // is set once, before the closure copies the handle.
    halo->color.a = 0.45f;
    const kv::Prefab breakBurst = effects::burst("SwordBreak", vec3(0.85f, 0.88f, 0.95f), 12, 0.15f, 6.0f, 0.7f, 2.0f);
    return {"FlyingSword", [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& s = e.create("FlyingSword");
                auto& mover = s.addComponent<kv::CharacterMover>();
                mover.radius = 0.2f;
                mover.height = 0.4f;
                mover.stepOffset = 1.2f;  // rides over a crate instead of stopping at it
                auto& contact = s.addComponent<kv::BoxCollider>();
                contact.isTrigger = true;
                contact.size = {0.7f, 0.7f, 3.0f};
                auto& sound = s.addComponent<kv::AudioSource>();
                sound.playOnAwake = false;
                sound.clip = gameClips().clip(clips::SLASH);
                sound.output = &gameMixer().effects();
                auto& b = s.addComponent<BirdMotor>();
                // Two different effects: the spark is the kit's shared one, the break burst
                // belongs to the sword alone.
                b.sparkEffect = kit.spark;
                b.deadEffect = breakBurst;
                b.redTarget = redMarker;
                // Point first at the robot, spinning about its flight, in a red halo: head on, a
                // blade is only a line, the halo and the turning guard are what the player sees.
                auto& spin = kit::group(e, &s, "Spin");
                // z is the line of flight, so the sword rolls around its own length. The next line
                // fetches this same component to set its speed.
                spin.addComponent<kv::SpinAnimation>().axis = {0, 0, 1};
                spin.getComponent<kv::SpinAnimation>()->degreesPerSecond = 540;
                P(e, &spin, "Blade", Mesh::Box, {0, 0, -0.3f}, {0.14f, 0.5f, 2.6f}, blade);
                P(e, &spin, "Edge", Mesh::Box, {0, 0.27f, -0.3f}, {0.16f, 0.08f, 2.6f}, edge);
                // The -90 degree turn points the cone forward. Its base reaches back to -1.55, a
                // little inside the blade's front end at -1.6, so no gap shows.
                P(e, &spin, "Tip", Mesh::Cone, {0, 0, -1.8f}, {0.14f, 0.5f, 0.5f}, blade, {-90, 0, 0});
                P(e, &spin, "Guard", Mesh::Box, {0, 0, 1.05f}, {0.25f, 1.8f, 0.25f}, hilt);
                P(e, &spin, "Grip", Mesh::Cylinder, {0, 0, 1.45f}, {0.18f, 0.35f, 0.18f}, palette().dark, {90, 0, 0});
                // Parented to the sword and not to the spinning group, so it does not roll with
                // the blade. The 90 degree turn makes the flat disc face along the flight.
                P(e, &s, "Halo", Mesh::Cylinder, {0, 0, 0.9f}, {2.2f, 0.02f, 2.2f}, halo, {90, 0, 0});
                return s;
            }};
}

kv::Prefab blackCloud() {
    auto smoke = kit::material("CloudSmoke", {0.09f, 0.08f, 0.12f});
    auto bolt = glowing("CloudBolt", {1.0f, 0.92f, 0.3f});
    const kv::Prefab stormBurst = effects::burst("CloudBurst", vec3(0.15f, 0.14f, 0.2f), 14, 0.4f, 3.0f, 1.2f, 1.0f);
    return {"BlackCloud", [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& c = e.create("BlackCloud");
                auto& trigger = c.addComponent<kv::BoxCollider>();
                trigger.isTrigger = true;
                // Fits the puffs, not the bolts: the box ends 1.2 below the centre, while the
                // bolts hang to about 1.5, so their tips alone do not touch the player.
                trigger.size = {4.2f, 2.4f, 2.6f};
                c.addComponent<CloudMotor>().blackEffect = stormBurst;
                const vec3 puffs[] = {{-1.4f, 0, 0}, {-0.5f, 0.45f, 0.2f}, {0.5f, 0.3f, -0.2f},
                                      {1.4f, 0, 0.1f}, {0, -0.35f, 0}, {0.9f, -0.3f, 0.3f}};
                // One smoke material serves all the puffs, so they blend into a single dark shape.
                for (const vec3& p : puffs) P(e, &c, "Puff", Mesh::Sphere, p, {1.6f, 1.3f, 1.4f}, smoke);
                P(e, &c, "Bolt", Mesh::Box, {-0.3f, -1.1f, -0.5f}, {0.12f, 0.9f, 0.12f}, bolt, {0, 0, 25});
                P(e, &c, "Bolt", Mesh::Box, {0.6f, -1.2f, -0.5f}, {0.12f, 0.7f, 0.12f}, bolt, {0, 0, -30});
                return c;
            }};
}

}  // namespace korvane::enemies
