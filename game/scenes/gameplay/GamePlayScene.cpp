/*
 * Builds the whole run scene in code. buildGamePlay makes the lights, the robot, the camera, the
 * sounds and a manager object, then hands them to the builders of the run screen, connection
 * watch, enemies and combat. The order matters: the camera finds the robot by its tag, and the
 * later builders take the GameManager and the robot's motor as arguments. Materials made here are
 * shared by pointer, so the theme holds the very ones that the track tiles and dust effects are
 * built with.
 */
#include <glm/gtc/quaternion.hpp>

#include "game/common/GameMixer.hpp"
#include "game/meta/MusicTheme.hpp"
#include "game/player/ActivatedSkills.hpp"
#include "game/player/CameraFollow.hpp"
#include "game/player/CameraShake.hpp"
#include "game/player/ViewTilt.hpp"
#include "game/player/GroundShadow.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/player/SoundManager.hpp"
#include "game/player/countKilled.hpp"
#include "game/player/mycharacter.hpp"
#include "game/run/FocusPause.hpp"
#include "game/scenes/gameplay/ConnectionPanel.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/gameplay/CombatScene.hpp"
#include "game/scenes/gameplay/Effects.hpp"
#include "game/scenes/gameplay/EnemyScene.hpp"
#include "game/scenes/gameplay/RobotModels.hpp"
#include "game/scenes/gameplay/RunHud.hpp"
#include "game/scenes/gameplay/RunSceneParts.hpp"
#include "game/scenes/gameplay/TrackTiles.hpp"
#include "game/scenes/gameplay/WeaponLooks.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/GroundManager.hpp"
#include "game/world/FarLayer.hpp"
#include "game/world/theme.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/anim/SpinAnimation.hpp"
#include "platform/audio/AudioSource.hpp"
#include "game/audio/GameClips.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"

namespace korvane {

namespace runscene {

// Returns the robot with its mover, child objects, character component and motor in place. The
// models arrive as prefabs and are only stored here, so the Model group stays empty when this
// returns.
kv::GameObject& buildPlayer(kv::Engine& e, const GamePlayTuning& tune, const robots::RobotLook& look,
                            const std::array<kv::Prefab, 3>& models, const kit::MaterialPtr& dust) {
    using kv::Mesh;
    // The children created below are known by position, so a new one belongs after Ultimate. Put
    // between two others, it would shift the number of each child behind it.
    kv::GameObject& robot = e.create("Player");
    robot.setTag(tags::Player);
    robot.transform().setLocalPosition({0, 0, tune.playerStartZ});
    auto& mover = robot.addComponent<kv::CharacterMover>();
    mover.radius = 0.45f;
    mover.height = 2.0f;

    // Children by position: 0 shield, 1 model, 2 feet, 3 wings, 4 boot effect, 5 storm cloud,
    // 6 speed lines, 7 ultimate.
    auto shieldLook = kit::material("Shield", {0.45f, 0.85f, 1.0f}, "Unlit");
    // The Ultimate aura further down wears this same material, so a change to its colour or alpha
    // shows on both.
    shieldLook->color.a = 0.3f;
    kv::GameObject& shield = kit::part(e, {.parent = &robot,
                                           .name = "Shield",
                                           .mesh = Mesh::Sphere,
                                           .position = {0, 0.1f, 0},
                                           .scale = glm::vec3(2.6f),
                                           .material = shieldLook});
    // The shield and the wing sets are left active here, unlike the boot flames, storm cloud,
    // speed lines and ultimate, which each end with setActive(false).
    shield.setTag(tags::Shield);
    shield.addComponent<kv::SphereCollider>().isTrigger = true;
    shield.getComponent<kv::SphereCollider>()->radius = 0.55f;
    shield.addComponent<kv::Animator>();
    shield.addComponent<kv::PulseAnimation>().amplitude = 0.05f;

    kv::GameObject& model = kit::group(e, &robot, "Model");
    // The feet are 1.0 below the robot's origin, half of the mover's height of 2.0. Change the two
    // together, or the feet group no longer marks the bottom of the body.
    kit::group(e, &robot, "Feet", {0, -1.0f, 0});
    kv::GameObject& wingSets = kit::group(e, &robot, "Wings");
    // One wing set per character, made in the order 0, 1, 2, so a set's place under Wings equals
    // its character number.
    for (int c = 0; c < 3; ++c) robots::wings(e, &wingSets, c, look);

    auto flame = kit::material("BootFlame", {1.0f, 0.6f, 0.1f}, "Unlit");
    kv::GameObject& boot = kit::group(e, &robot, "SpeedBoot");
    for (float x : {-0.25f, 0.25f})
        kit::part(e, {.parent = &boot,
                      .name = "Flame",
                      .mesh = Mesh::Cone,
                      .position = {x, -0.9f, -0.35f},
                      .scale = {0.25f, 0.6f, 0.25f},
                      .material = flame,
                      .eulerDegrees = {-90, 0, 0}});
    boot.setActive(false);

    auto storm = kit::material("Storm", {0.12f, 0.12f, 0.16f}, "Unlit");
    storm->color.a = 0.75f;
    kv::GameObject& cloud = kit::group(e, &robot, names::StormCloudEffect, {0, 1.6f, 0});
    // The puffs run from x -0.7 to 0.7 in steps of 0.35, with the odd ones 0.15 higher: i = 1
    // lands at (-0.35, 0.15). Their scale of 0.7 is twice the step, so neighbours merge into one
    // cloud.
    for (int i = 0; i < 5; ++i)
        kit::part(e, {.parent = &cloud,
                      .name = "Puff",
                      .mesh = Mesh::Sphere,
                      .position = {float(i - 2) * 0.35f, float(i % 2) * 0.15f, 0},
                      .scale = glm::vec3(0.7f),
                      .material = storm});
    cloud.addComponent<kv::SpinAnimation>().degreesPerSecond = 40;
    cloud.setActive(false);

    auto streak = kit::material("SpeedStreak", {1.0f, 1.0f, 1.0f}, "Unlit");
    streak->color.a = 0.5f;
    kv::GameObject& lines = kit::group(e, &robot, names::Speed);
    // The extra 0.3 centres the six streaks on the robot: i = 0 gives x -1.5, i = 5 gives 1.5, and
    // the middle two sit at -0.3 and 0.3, so none runs through its centre line. Heights repeat as
    // -0.4, 0.2 and 0.8.
    for (int i = 0; i < 6; ++i)
        kit::part(e, {.parent = &lines,
                      .name = "Streak",
                      .mesh = Mesh::Box,
                      .position = {float(i - 3) * 0.6f + 0.3f, float(i % 3) * 0.6f - 0.4f, -1.5f},
                      .scale = {0.04f, 0.04f, 2.0f},
                      .material = streak});
    lines.setActive(false);

    kv::GameObject& ultimate = kit::group(e, &robot, "Ultimate");
    kit::part(e, {.parent = &ultimate,
                  .name = "Aura",
                  .mesh = Mesh::Sphere,
                  .position = {0, 0.2f, 0},
                  .scale = glm::vec3(2.0f),
                  .material = shieldLook});
    ultimate.setActive(false);

    // The component gets the three prefabs in character order and the Model group as their parent.
    // That order has to match the wing sets and the motor's body materials.
    auto& character = robot.addComponent<mycharacter>();
    character.CharacterList = models;
    character.parentChar = &model;

    auto& motor = robot.addComponent<PlayerMotor>();
    // The first three effects share the dust material that buildGamePlay also hands to the theme,
    // so a palette change can recolour them. The super run dust takes no material from here.
    motor.jumpEffect = effects::jumpDust(dust);
    motor.litleJumpEffect = effects::littleJumpDust(dust);
    motor.runEffect = effects::runDust(dust);
    motor.superRunEffect = effects::superRunDust();
    // These are the same body materials that the models wear, not copies, so what the motor
    // changes on one of them shows on the robot.
    motor.mat1 = {look.body[0], look.body[1], look.body[2]};
    motor.shieldEffect = effects::burst("PowerBurst", glm::vec3(0.45f, 0.9f, 1.0f), 16, 0.16f, 5.0f, 0.8f, 4.0f);
    motor.flightCeiling = tune.flightCeiling;
    return robot;
}

// Needs a robot already tagged as the player. The rig carries position and pitch, while the camera
// itself is a child with no offset of its own.
void buildCamera(kv::Engine& e, const GamePlayTuning& tune) {
    // The follow moves the rig; the shake jitters the camera around the rig's origin.
    kv::GameObject& rig = e.create("CameraRig");
    // Starts the rig at the robot's own starting point plus the offset.
    rig.transform().setLocalPosition(glm::vec3(0, 0, tune.playerStartZ) + tune.cameraOffset);
    rig.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(tune.cameraPitchDegrees, 0, 0))));
    auto& follow = rig.addComponent<CameraFollow>();
    // Equal limits leave the follow no sideways range, so the view stays on the middle of the
    // track while the robot changes lanes.
    follow.minX = follow.maxX = 0;
    follow.minY = tune.cameraMinY;
    follow.maxY = tune.cameraMaxY;
    auto& tilt = rig.addComponent<ViewTilt>();
    // The search runs once, at this moment, so buildPlayer has to come before buildCamera.
    tilt.robot = kv::findWithTag(tags::Player);
    tilt.groundPitch = tune.cameraPitchDegrees;
    tilt.groundY = track::kGroundTop;

    // Far hills and clouds go along with the view but keep their height, so they sink as the robot
    // climbs; the fog softens them. They start where the view starts, 4 below it.
    const float farHeight = tune.cameraOffset.y - 4;
    // Both far layers are root objects that refer to the rig instead of hanging under it, so the
    // rig's tilt does not swing them and the camera's shake does not carry them along. Their
    // starting height and the layer's height are the same value, which avoids a jump on the first
    // update. The z is read from the rig, so the rig must be placed first.
    kv::GameObject& backdrop = kit::group(e, nullptr, "Backdrop", {0, farHeight, rig.transform().localPosition().z});
    auto& hillLayer = backdrop.addComponent<FarLayer>();
    hillLayer.view = rig;
    hillLayer.height = farHeight;
    kv::GameObject& sky = kit::group(e, nullptr, "CloudLayer", {0, farHeight, rig.transform().localPosition().z});
    auto& cloudLayer = sky.addComponent<FarLayer>();
    cloudLayer.view = rig;
    cloudLayer.height = farHeight;
    cloudLayer.wind = 1.5f;
    auto hills = kit::material("Hills", {0.42f, 0.58f, 0.72f}, "Unlit");
    auto clouds = kit::material("Clouds", {0.97f, 0.98f, 1.0f}, "Unlit");
    // In each entry x and z place the hill and w is its size. For w = 60 the cone is scaled to 96
    // by 54 by 60 and centred at 60 * 0.45 - 26 = 1. The 0.45 is half of the 0.9 used for the
    // vertical scale, so a taller hill is lifted in step with its growth.
    const glm::vec4 hillSpots[] = {{-95, 0, 165, 60}, {-48, 0, 175, 38}, {-140, 0, 150, 45}, {70, 0, 170, 55},
                                   {120, 0, 158, 70}, {30, 0, 182, 30}};
    for (const auto& h : hillSpots)
        kit::part(e, {.parent = &backdrop,
                      .name = "Hill",
                      .mesh = kv::Mesh::Cone,
                      .position = {h.x, h.w * 0.45f - 26, h.z},
                      .scale = {h.w * 1.6f, h.w * 0.9f, h.w},
                      .material = hills});
    auto valley = kit::material("Valley", {0.36f, 0.52f, 0.5f}, "Unlit");
    kit::part(e, {.parent = &backdrop,
                  .name = "Valley",
                  .mesh = kv::Mesh::Plane,
                  .position = {0, -22, 120},
                  .scale = {60, 1, 40},
                  .material = valley});
    const glm::vec3 cloudSpots[] = {{-60, 34, 150}, {-20, 42, 165}, {45, 36, 155}, {90, 46, 170}};
    for (const auto& c : cloudSpots)
        kit::part(e, {.parent = &sky,
                      .name = "Cloud",
                      .mesh = kv::Mesh::Sphere,
                      .position = c,
                      .scale = {26, 5, 10},
                      .material = clouds});

    kv::GameObject& cam = e.create("Main Camera", &rig);
    cam.setTag(tags::MainCamera);
    auto& camera = cam.addComponent<kv::Camera>();
    camera.backgroundColor = tune.sky;
    camera.fieldOfView = 30;
    // The farthest hill is placed 182 ahead of the layer's origin, so the far clip has to stay
    // well beyond that or the backdrop gets cut off.
    camera.farClip = 400;
    cam.addComponent<CameraShake>();
}

// The seven palettes by theme number: meadow, ice, dusk, ember night, desert, swamp, and the
// golden finish.
void fillPalettes(theme& t) {
    // The columns of each row below follow this field order. All six are plain colours, so swapped
    // columns would still compile.
    struct P {
        glm::vec3 sky, fog, ground, sun, dust, obstacle;
    };
    // The row number is the theme number. A new palette also needs a row at the same place in the
    // hazards table, because the two tables fill lists that are read side by side.
    static const P palettes[7] = {
        {{0.55f, 0.78f, 0.95f}, {0.6f, 0.8f, 0.95f}, {0.36f, 0.55f, 0.38f}, {1.0f, 0.95f, 0.85f}, {0.75f, 0.72f, 0.66f}, {0.86f, 0.55f, 0.22f}},
        // Ice: a steel-blue track under the pale sky (a white one vanished into it), warm crates.
        {{0.72f, 0.88f, 0.98f}, {0.82f, 0.92f, 0.98f}, {0.42f, 0.56f, 0.72f}, {0.9f, 0.95f, 1.0f}, {0.95f, 0.97f, 1.0f}, {0.95f, 0.55f, 0.2f}},
        {{0.42f, 0.34f, 0.62f}, {0.48f, 0.38f, 0.66f}, {0.36f, 0.3f, 0.52f}, {0.88f, 0.78f, 1.0f}, {0.7f, 0.65f, 0.85f}, {0.95f, 0.45f, 0.6f}},
        {{0.18f, 0.08f, 0.1f}, {0.32f, 0.12f, 0.1f}, {0.32f, 0.26f, 0.26f}, {1.0f, 0.6f, 0.4f}, {0.55f, 0.32f, 0.25f}, {1.0f, 0.42f, 0.1f}},
        {{0.98f, 0.72f, 0.5f}, {0.95f, 0.72f, 0.55f}, {0.86f, 0.68f, 0.42f}, {1.0f, 0.82f, 0.62f}, {0.9f, 0.76f, 0.56f}, {0.6f, 0.3f, 0.25f}},
        {{0.34f, 0.5f, 0.36f}, {0.4f, 0.55f, 0.4f}, {0.3f, 0.4f, 0.22f}, {0.85f, 1.0f, 0.7f}, {0.55f, 0.6f, 0.4f}, {0.7f, 0.9f, 0.2f}},
        {{0.06f, 0.06f, 0.16f}, {0.12f, 0.1f, 0.22f}, {0.26f, 0.22f, 0.36f}, {1.0f, 0.9f, 0.62f}, {1.0f, 0.85f, 0.4f}, {1.0f, 0.82f, 0.2f}},
    };
    // Spikes and crystals per band: darker than a bright track, brighter than a dark one, and of
    // another hue, so a hazard reads at a glance whatever the band.
    static const struct {
        glm::vec3 trap, crystal;
    } hazards[7] = {
        {{0.8f, 0.1f, 0.08f}, {0.35f, 0.85f, 1.0f}},    // red spikes, ice-blue crystals on the meadow
        {{0.8f, 0.1f, 0.08f}, {0.55f, 0.15f, 0.95f}},   // violet crystals: blue ones sank into the ice
        {{1.0f, 0.85f, 0.3f}, {0.35f, 0.95f, 1.0f}},
        {{0.95f, 0.95f, 0.85f}, {0.35f, 0.95f, 1.0f}},
        {{0.18f, 0.16f, 0.2f}, {0.15f, 0.3f, 0.85f}},   // dark on the bright sand
        {{0.95f, 0.92f, 0.88f}, {0.35f, 0.95f, 1.0f}},
        {{0.9f, 0.92f, 0.98f}, {0.35f, 0.95f, 1.0f}},
    };
    // Entries are appended, so this function expects empty lists and one call per theme. A second
    // call would leave 14 entries in each list.
    for (const auto& h : hazards) {
        t.trapColor.emplace_back(h.trap, 1.0f);
        t.crystalColor.emplace_back(h.crystal, 1.0f);
    }
    // One index picks a whole band across all lists: index 1 gives the pale ice sky in camColor,
    // the steel-blue track in groundColor and the violet crystals in crystalColor. Alpha is 1
    // throughout.
    for (const P& p : palettes) {
        t.camColor.emplace_back(p.sky, 1.0f);
        t.fogColor.emplace_back(p.fog, 1.0f);
        t.groundColor.emplace_back(p.ground, 1.0f);
        t.sunColor.emplace_back(p.sun, 1.0f);
        t.dustColor.emplace_back(p.dust, 1.0f);
        t.groundObsColor.emplace_back(p.obstacle, 1.0f);
    }
}

// Returns pointers to both light components so the caller can pass them to the theme. The scene's
// objects own them.
Lights buildLights(kv::Engine& e, const GamePlayTuning& tune) {
    kv::GameObject& sun = e.create("Sun");
    sun.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(50, -35, 0))));
    auto& light = sun.addComponent<kv::Light>();
    light.color = {1.0f, 0.95f, 0.85f, 1.0f};
    light.intensity = 1.1f;
    kv::GameObject& fill = e.create("Fill");
    // Turned 185 degrees from the sun's heading, so this weaker, bluish light reaches the sides
    // that the sun leaves dark.
    fill.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(25, 150, 0))));
    auto& fillLight = fill.addComponent<kv::Light>();
    fillLight.color = {0.55f, 0.65f, 0.9f, 1.0f};
    fillLight.intensity = 0.35f;
    // Render settings are static, not part of an engine or scene, so these values stay in force
    // until something else writes them.
    kv::RenderSettings::fogEnabled = true;
    kv::RenderSettings::fogMode = kv::FogMode::Linear;
    // The same colour as the camera's starting background, so distant track fades into the sky
    // without a visible edge.
    kv::RenderSettings::fogColor = tune.sky;
    kv::RenderSettings::fogStart = tune.fogStart;
    kv::RenderSettings::fogEnd = tune.fogEnd;
    // The camera tilt uses the same ground height. If the track's top moves, both follow through
    // this one constant.
    kv::RenderSettings::shadowPlaneHeight = track::kGroundTop;
    return {&light, &fillLight};
}

// Effects and music get separate sources on separate mixer channels, so each can be set without
// touching the other.
RunSounds buildSounds(kv::Engine& e) {
    const kv::ClipLibrary& library = gameClips();
    kv::GameObject& sounds = e.create(names::Sounds);
    auto& source = sounds.addComponent<kv::AudioSource>();
    source.playOnAwake = false;
    source.output = &gameMixer().effects();
    auto& manager = sounds.addComponent<SoundManager>();
    // Order counts in this list: index 0 is the running sound and index 1 the death sound.
    manager.soundsRun = {library.clip(clips::RUN), library.clip(clips::DEATH)};
    manager.soundJump = {library.clip(clips::JUMP)};
    manager.hurtClip = library.clip(clips::HIT);
    manager.landClip = library.clip(clips::LAND);
    manager.audioMixerEffect = &gameMixer().effects();

    kv::GameObject& musicObject = e.create("Music");
    auto& music = musicObject.addComponent<kv::AudioSource>();
    music.loop = true;
    // No clip is set on the source itself. The theme component holds the run and game over tracks,
    // so there is nothing to play on waking.
    music.playOnAwake = false;
    music.setVolume(0.55f);
    music.output = &gameMixer().music();
    auto& theme = musicObject.addComponent<MusicTheme>();
    theme.gamePlayMusic = library.clip(clips::MUSIC_RUN);
    theme.gameOverMusic = library.clip(clips::MUSIC_GAMEOVER);
    // The music theme takes the whole mixer, while the sound manager above takes only the effects
    // channel.
    theme.audioMixerMusic = &gameMixer();
    return {&sounds, &music};
}

}  // namespace runscene

// Assembles the scene in order of dependency. The tuning and look values are locals that end with
// this call, so whatever has to last must be copied out of them or shared by pointer.
void buildGamePlay(kv::Engine& e) {
    using namespace runscene;
    const GamePlayTuning tune;
    const robots::RobotLook robotLook = robots::RobotLook::make();
    const track::TrackLook trackLook = track::TrackLook::make();

    // Made ahead of the robot and the theme because both need this one material.
    const kit::MaterialPtr dust = kit::material("Dust", {0.75f, 0.72f, 0.66f}, "Unlit");

    const Lights lights = buildLights(e, tune);
    kv::GameObject& robot = buildPlayer(e, tune, robotLook, robots::makeModels(robotLook), dust);
    buildCamera(e, tune);
    auto shade = kit::material("RobotShadow", {0.0f, 0.0f, 0.0f}, "Unlit");
    shade->color.a = 0.38f;
    // A root object with the robot set as its caster. As a child it would be carried into the air
    // with each jump.
    kv::GameObject& shadow = kit::part(e, {.name = "RobotShadow", .mesh = kv::Mesh::Cylinder, .material = shade});
    // The disc only stands in for a shadow. Left on, these flags would let it throw a shadow of
    // its own and be darkened by others.
    shadow.getComponent<kv::MeshRenderer>()->castShadows = false;
    shadow.getComponent<kv::MeshRenderer>()->receiveShadows = false;
    shadow.addComponent<GroundShadow>().caster = robot;
    buildSounds(e);

    kv::GameObject& managerObject = e.create(names::GameManager);
    managerObject.addComponent<ActivatedSkills>();
    managerObject.addComponent<countKilled>();
    auto& gm = managerObject.addComponent<GameManager>();
    managerObject.addComponent<FocusPause>();
    // After the run controller, so the first palette is the one its starting row chose.
    auto& palette = managerObject.addComponent<theme>();
    fillPalettes(palette);
    // The tiles below are made from the same trackLook, so one write to these materials recolours
    // the track, obstacles, traps and crystals wherever they are in use.
    palette.mtlGround_ = trackLook.ground;
    palette.mtlGroundObs = trackLook.obstacle;
    palette.mtlTrap = trackLook.trap;
    palette.mtlCrystal = trackLook.crystal;
    palette.mtlDust = dust;
    // lightDirectional receives the sun and lightDirectionalObject the fill light.
    palette.lightDirectional = lights.sun;
    palette.lightDirectionalObject = lights.fill;
    gm.deadEffectPlayer_1 = effects::explosion();
    gm.deadEffectPlayer_2 = effects::debris();

    auto& ground = managerObject.addComponent<GroundManager>();
    track::TileLists tiles = track::makeTiles(trackLook, effects::trapBreak(), weapons::diamondItem());
    // The lists are moved out, so tiles must not be read after this block.
    ground.easyTiles = std::move(tiles.easy);
    ground.mediumTiles = std::move(tiles.medium);
    ground.mainTiles = std::move(tiles.main);
    ground.finishTile = std::move(tiles.finish);
    ground.tileLength = tune.tileLength;
    ground.amnTilesOnScreen = tune.tilesOnScreen;
    ground.safeZone = tune.safeZone;

    // buildPlayer has added the motor by now, so the pointer can be dereferenced. The run screen
    // comes first because the enemy builder needs it to exist.
    buildRunHud(e, gm, *robot.getComponent<PlayerMotor>());
    buildConnectionWatch(e, gm);
    buildEnemies(e, gm, robot);
    // Anything that adds to the run screen has to run before the reordering below. With nine
    // children, Pause moves to index 8 and draws last. If the screen or its Pause child is absent,
    // the step is skipped.
    addCombat(e, gm, *robot.getComponent<PlayerMotor>());
    // The paused view dims the whole run screen, so it draws after every other part of it.
    if (kv::GameObject* hud = gm.gamePlayUi.get())
        if (kv::GameObject* pause = hud->findChild(names::Pause)) pause->setSiblingIndex(hud->childCount() - 1);
}

}  // namespace korvane
