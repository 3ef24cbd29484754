/*
 * Lays out the whole tutorial in code: the track, the robot, two targets, the on-screen controls,
 * the ultimate lesson and the two panels. The order follows the bindings: a component is added
 * before a button is bound to it, as with the lesson script and FIRE, or the scene manager and
 * MENU. Progress along the track is fixed by z positions, so tiles, targets, sparks and trigger
 * zones must be moved together. After the build, control passes to the components, which hold
 * references to the objects wired here.
 */
#include "game/common/GameMixer.hpp"
#include "game/player/JumpButton.hpp"
#include "game/player/firebutton.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManagerTutorial.hpp"
#include "game/run/TutorialForPlayer.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/gameplay/Effects.hpp"
#include "game/scenes/gameplay/EnemyModels.hpp"
#include "game/scenes/gameplay/RunSceneParts.hpp"
#include "game/scenes/gameplay/WeaponLooks.hpp"
#include "game/scenes/menu/MenuKit.hpp"
#include "game/state/SceneManagement.hpp"
#include "game/world/slowTime.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/audio/AudioSource.hpp"
#include "game/audio/GameClips.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace korvane {

namespace {
using namespace menu;

// The tutorial's fixed track, tile by tile (30 m each): a crate to jump, the fire lesson on the
// open stretch at 105 m with its robot ahead, a gap, a line of thunder sparks that fills the
// ultimate's gauge, the ultimate zone, the second robot and spikes; past the last tile the track
// ends, and the robot's fall ends the lesson.
constexpr const char* kTrack[] = {"TileOpen", "TileOpen", "TileCrate", "TileOpen", "TileOpen",
                                  "TileGap",  "TileOpen", "TileOpen",  "TileOpen", "TileSpikes"};
// With 30 m tiles, 135 lies on the tile placed at 120, before the gap tile at 150. 262 lies on the
// tile placed at 240, past the ultimate zone and before the spikes tile at 270.
constexpr float kFirstTargetZ = 135, kSecondTargetZ = 262;
// The last spark has index 9 and hangs at 183 + 9 * 2.6 = 206.4, short of the zone that opens at
// 212. A longer step or a later start must keep that order, or the gauge is not full on entry.
constexpr float kSparksFrom = 183, kSparkStep = 2.6f;
constexpr int kSparks = 10;  // each fills a tenth of the gauge: a full gauge earns a charge
constexpr float kSparkLift = 3.5f;  // an item hangs this far above where it is taken
// The trigger is built from these two ends: its centre is (212 + 234) / 2 = 223 and its length 22.
constexpr float kUltimateZoneFrom = 212, kUltimateZoneTo = 234;

// Makes the shade, the box and the texts, but no buttons: callers add those to the returned shade.
// They become siblings of the box, made after it, and hiding the shade hides the lot.
kv::GameObject& panelWithButtons(kv::Engine& e, kv::GameObject* root, const char* name, const char* title,
                                 const char* text) {
    kv::GameObject& shade = ui::fill(e, root, name);
    ui::image(shade, {0, 0, 0, 0.45f});
    kv::GameObject& box = panel(e, &shade, {.name = "Box", .size = {760, 420}, .color = kCardDark});
    ui::label(e, {.parent = &box, .name = "Title", .text = title, .fontSize = kTitleText, .anchor = {0.5f, 1},
                  .size = {700, 50}, .offset = {0, -50}, .align = kv::TextAlign::MiddleCenter, .color = ui::kAccent});
    ui::label(e, {.parent = &box, .name = "Text", .text = text, .fontSize = kBodyText, .anchor = {0.5f, 0.5f},
                  .size = {680, 180}, .offset = {0, 20}}).bold = false;
    return shade;
}
}  // namespace

// The look and tile objects are made first because the builders take them as arguments. The robot
// returned by buildPlayer is the one the jump button, the lesson script and the ultimates are
// later tied to.
void buildTutorial(kv::Engine& e) {
    using namespace runscene;
    const GamePlayTuning tune;
    const robots::RobotLook robotLook = robots::RobotLook::make();
    const track::TrackLook trackLook = track::TrackLook::make();
    const kit::MaterialPtr dust = kit::material("Dust", {0.75f, 0.72f, 0.66f}, "Unlit");

    buildLights(e, tune);
    kv::GameObject& robot = buildPlayer(e, tune, robotLook, robots::makeModels(robotLook), dust);
    buildCamera(e, tune);
    buildSounds(e);

    const track::TileLists tiles = track::makeTiles(trackLook, effects::trapBreak());
    float z = 0;
    // Tiles are picked by name from the main list. A name that matches no prefab places nothing,
    // yet z still moves on, which leaves a hole one tile long in the track.
    for (const char* name : kTrack) {
        for (const kv::Prefab& t : tiles.main)
            if (t.name == name) kv::instantiate(t, glm::vec3(0, 0, z));
        // After ten tiles z is 300, so the end trigger is centred at 320 and reaches from 298 to
        // 342. It starts 2 m before the track stops, and its top lies 2.5 below the ground, out of
        // reach of a robot still running on the tiles.
        z += track::kTileLength;
    }
    // Below the end of the track: the fall there is the end of the lesson.
    kit::box(e, {.name = "TrackEnd", .center = {0, track::kGroundTop - 4.0f, z + 20},
                 .size = {track::kTrackWidth + 20, 3, 44}, .trigger = true})
        .addComponent<slowTime>();

    kv::GameObject& root = ui::canvas(e, "TutorialCanvas");
    kv::GameObject& hud = ui::fill(e, &root, "Hud");
    // This rect covers the whole screen, so it is taken out of raycasts and does not catch touches
    // that miss the buttons.
    hud.getComponent<kv::UiRect>()->raycastTarget = false;
    kv::GameObject& jump = ui::node(e, {.parent = &hud, .name = "JumpButton", .anchor = {1, 0}, .size = {190, 190},
                                        .offset = {-40, 40}, .pivot = {1, 0}});
    ui::image(jump, {1.0f, 1.0f, 1.0f, 0.22f});
    ui::label(e, {.parent = &jump, .name = "Caption", .text = "JUMP", .fontSize = 34, .anchor = {0.5f, 0.5f},
                  .size = {190, 190}});
    auto& jb = jump.addComponent<JumpButton>();
    jb.OnJump = std::make_shared<JumpButton::Event>();
    // The handler keeps a Ref and looks the motor up at each press, so a press after the robot is
    // gone does nothing. A plain reference captured here would dangle.
    kv::Ref<PlayerMotor> motorRef = *robot.getComponent<PlayerMotor>();
    jb.OnJump->push_back([motorRef] {
        if (auto* m = motorRef.get()) m->Jump();
    });

    // buildPlayer must have given the robot a PlayerMotor: the pointer is dereferenced here and
    // above without a test.
    PlayerMotor& motor = *robot.getComponent<PlayerMotor>();
    const weapons::WeaponLooks looks = weapons::WeaponLooks::make();
    weapons::armUltimates(motor, looks);

    // The targets are real ground robots, standing until the lesson shows them.
    const enemies::EnemyKit enemyKit = enemies::EnemyKit::make();
    const std::vector<kv::Prefab> robots = enemies::groundRobots(enemyKit);
    // Uses the first ground robot prefab, so the list must not be empty. The parameter z hides the
    // track length of the same name, and each target is switched off before it is handed over.
    auto target = [&](float z) -> kv::GameObject& {
        kv::GameObject& t = kv::instantiate(robots.front(), glm::vec3(0, 0, z));
        t.setActive(false);
        return t;
    };
    // Added before the fire button, whose click is bound to this very object.
    auto& script = robot.addComponent<TutorialForPlayer>();
    script.enemy = target(kFirstTargetZ);
    script.enemy1 = target(kSecondTargetZ);

    // The fire button: held, the arm guns fire; its press also ends the lesson's slow motion.
    kv::Button& fire = button(e, &hud, {.name = "FireButton", .caption = "FIRE", .anchor = {1, 0}, .size = {170, 170},
                                        .position = {-330, 140}, .color = ui::kBad,
                                        .onClick = KORVANE_BIND(script, OnclickFireButton), .fontSize = 36});
    auto& gun = fire.gameObject().addComponent<firebutton>();
    gun.fire = looks.shots;
    auto& shot = fire.gameObject().addComponent<kv::AudioSource>();
    shot.clip = gameClips().clip(clips::SHOOT);
    // Otherwise the shot would sound by itself when the button first comes alive.
    shot.playOnAwake = false;
    shot.output = &gameMixer().effects();
    gun.shotSound = shot;
    fire.gameObject().addComponent<kv::PulseAnimation>().amplitude = 0.06f;
    // A child of the button, so the hint appears and disappears with it.
    ui::label(e, {.parent = &fire.gameObject(), .name = "Hint", .text = "Hold FIRE!", .fontSize = kBodyText,
                  .anchor = {0.5f, 1}, .size = {260, 40}, .offset = {0, 30}, .align = kv::TextAlign::MiddleCenter,
                  .color = ui::kAccent});
    // The button starts hidden. The lesson script receives both the button and its gun, and can
    // reach them when the lesson gets there.
    fire.gameObject().setActive(false);
    script.button = fire.gameObject();
    script.fireControl = gun;

    // The sparks before the zone, so the first ultimate has the charge it costs.
    for (int i = 0; i < kSparks; ++i) kv::instantiate(looks.thunder, glm::vec3(0, kSparkLift, kSparksFrom + kSparkStep * float(i)));
    kv::GameObject& zone = kit::box(e, {.name = "UltimateZone",
                                        .center = {0, track::kGroundTop + 2, (kUltimateZoneFrom + kUltimateZoneTo) / 2},
                                        .size = {track::kTrackWidth + 4, 6, kUltimateZoneTo - kUltimateZoneFrom},
                                        .trigger = true});
    // The zone carries the lesson itself, so the trigger and the three buttons it needs are tied
    // together in one component.
    auto& lesson = zone.addComponent<TutorialButtonUltimate>();
    // Bindings and captions are matched by index: 0 is zeusUltimate with THUNDER, 1
    // fireBallUltimate with FIREBALL, 2 moonbeamUltimate with MOONBEAM. Reorder one list and the
    // other must follow.
    ClickBinding ultimates[3] = {KORVANE_BIND(motor, zeusUltimate), KORVANE_BIND(motor, fireBallUltimate),
                                 KORVANE_BIND(motor, moonbeamUltimate)};
    const char* captions[3] = {"THUNDER", "FIREBALL", "MOONBEAM"};
    for (int c = 0; c < 3; ++c) {
        // The three buttons share one anchor, size and position, so any two shown together would
        // cover each other. Each binding is moved out of the array once and is not used again.
        kv::Button& u = button(e, &hud, {.name = "Ultimate" + std::to_string(c), .caption = captions[c],
                                         .anchor = {1, 0}, .size = {190, 90}, .position = {-135, 300},
                                         .color = ui::kAccent, .onClick = std::move(ultimates[c]), .fontSize = 26});
        lesson.buttonUltimate[size_t(c)] = u.gameObject();
    }

    kv::GameObject& managerObject = e.create("GameManagerTutorial");
    auto& controller = managerObject.addComponent<GameManagerTutorial>();
    controller.deadEffectPlayer_1 = effects::explosion();
    controller.deadEffectPlayer_2 = effects::debris();
    managerObject.addComponent<firstTutorial>();
    auto& scenes = managerObject.addComponent<SceneManagement>();

    // The panels are created after this cover, and the last step of the build puts it at index 1,
    // directly after Hud, the first child of the canvas.
    kv::GameObject& cover = fade(e, &root, 0.4f);
    controller.fadeBackground = cover;

    kv::GameObject& intro = panelWithButtons(
        e, &root, "Introduction", "TUTORIAL",
        "Jump the crates and the gap with JUMP (or W).\nAt the robot, hold FIRE (or Space).\nRun through the sparks, then try your ULTIMATE.");
    button(e, &intro, {.name = "Start", .caption = "START", .size = {240, kThumbHeight}, .position = {140, -140}, .color = ui::kGood,
                       .onClick = KORVANE_BIND(controller, yesTutorial)});
    // SKIP carries two handlers: DoneTutorial on the controller, and MenuGame, added below, which
    // START does not have.
    kv::Button& skip = button(e, &intro, {.name = "Skip", .caption = "SKIP", .size = {240, kThumbHeight}, .position = {-140, -140},
                                          .color = ui::kCool, .onClick = KORVANE_BIND(controller, DoneTutorial)});
    alsoBind(skip, KORVANE_BIND(scenes, MenuGame));
    intro.setActive(false);
    controller.startUI = intro;

    // Its buttons go to the scene manager only. The panel is hidden here and given to the
    // controller as gameOverUI.
    kv::GameObject& over = panelWithButtons(e, &root, "TutorialOver", "TUTORIAL DONE",
                                            "Well run! The level page is open now:\nstart from any checkpoint you reach.");
    button(e, &over, {.name = "Menu", .caption = "MENU", .size = {240, kThumbHeight}, .position = {140, -140}, .color = ui::kGood,
                      .onClick = KORVANE_BIND(scenes, MenuGame)});
    button(e, &over, {.name = "Again", .caption = "AGAIN", .size = {240, kThumbHeight}, .position = {-140, -140},
                      .color = ui::kCool, .onClick = KORVANE_BIND(scenes, RestartGame)});
    over.setActive(false);
    controller.gameOverUI = over;
    // The fade sits under the panels: they are read over the covered screen.
    cover.setSiblingIndex(1);
}

}  // namespace korvane
