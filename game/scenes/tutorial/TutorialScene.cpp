#include "game/player/JumpButton.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManagerTutorial.hpp"
#include "game/run/TutorialForPlayer.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/gameplay/Effects.hpp"
#include "game/scenes/gameplay/RunSceneParts.hpp"
#include "game/scenes/menu/MenuKit.hpp"
#include "game/state/SceneManagement.hpp"
#include "game/world/slowTime.hpp"
#include "platform/anim/PulseAnimation.hpp"

namespace korvane {

namespace {
using namespace menu;

// The tutorial's fixed track, tile by tile (30 m each): a crate to jump, the fire lesson on the
// open stretch at 105 m with its target ahead, a gap, the ultimate zone, spikes, the second
// target and crates; past the last tile the track ends, and the robot's fall ends the lesson.
constexpr const char* kTrack[] = {"TileOpen", "TileOpen", "TileCrate", "TileOpen",   "TileOpen",
                                  "TileGap",  "TileOpen", "TileSpikes", "TileOpen", "TileCrates"};
constexpr float kFirstTargetZ = 135, kSecondTargetZ = 262;
constexpr float kUltimateZoneFrom = 184, kUltimateZoneTo = 204;

// A practice target: a boxy robot in the enemies' colours, standing beside the lane.
kv::GameObject& target(kv::Engine& e, float z) {
    auto shell = kit::material("TargetShell", {0.45f, 0.45f, 0.5f});
    auto eye = kit::material("TargetEye", {1.0f, 0.25f, 0.2f}, "Unlit");
    kv::GameObject& t = kit::group(e, nullptr, "Target", {0, track::kGroundTop + 1.0f, z});
    menu::part(e, &t, "Body", kv::Mesh::Box, {0, 0, 0}, {1.1f, 1.3f, 0.9f}, shell);
    menu::part(e, &t, "Eye", kv::Mesh::Box, {0, 0.3f, -0.47f}, {0.7f, 0.18f, 0.05f}, eye);
    t.addComponent<kv::PulseAnimation>().amplitude = 0.05f;
    t.setActive(false);
    return t;
}

kv::GameObject& panelWithButtons(kv::Engine& e, kv::GameObject* root, const char* name, const char* title,
                                 const char* text) {
    kv::GameObject& shade = ui::fill(e, root, name);
    ui::image(shade, {0, 0, 0, 0.45f});
    kv::GameObject& box = panel(e, &shade, {.name = "Box", .size = {760, 420}, .color = kCardDark});
    menu::label(e, &box, "Title", title, kTitleText, {0.5f, 1}, {700, 50}, {0, -50}, kv::TextAlign::MiddleCenter, ui::kAccent);
    menu::label(e, &box, "Text", text, kBodyText, {0.5f, 0.5f}, {680, 180}, {0, 20}).bold = false;
    return shade;
}
}  // namespace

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
    for (const char* name : kTrack) {
        for (const kv::Prefab& t : tiles.main)
            if (t.name == name) kv::instantiate(t, glm::vec3(0, 0, z));
        z += track::kTileLength;
    }
    // Below the end of the track: the fall there is the end of the lesson.
    menu::trigger(e, "TrackEnd", {0, track::kGroundTop - 4.0f, z + 20}, {track::kTrackWidth + 20, 3, 44})
        .addComponent<slowTime>();

    kv::GameObject& root = ui::canvas(e, "TutorialCanvas");
    kv::GameObject& hud = ui::fill(e, &root, "Hud");
    hud.getComponent<kv::UiRect>()->raycastTarget = false;
    kv::GameObject& jump = menu::node(e, &hud, "JumpButton", {1, 0}, {190, 190}, {-40, 40}, {1, 0});
    ui::image(jump, {1.0f, 1.0f, 1.0f, 0.22f});
    menu::label(e, &jump, "Caption", "JUMP", 34, {0.5f, 0.5f}, {190, 190});
    auto& jb = jump.addComponent<JumpButton>();
    jb.OnJump = std::make_shared<JumpButton::Event>();
    kv::Ref<PlayerMotor> motorRef = *robot.getComponent<PlayerMotor>();
    jb.OnJump->push_back([motorRef] {
        if (auto* m = motorRef.get()) m->Jump();
    });

    auto& script = robot.addComponent<TutorialForPlayer>();
    script.enemy = target(e, kFirstTargetZ);
    script.enemy1 = target(e, kSecondTargetZ);
    kv::Button& fire = button(e, &hud, {.name = "FireButton", .caption = "FIRE", .anchor = {1, 0}, .size = {170, 170},
                                        .position = {-330, 140}, .color = ui::kBad, .onClick = KORVANE_BIND(script, OnclickFireButton),
                                        .fontSize = 36});
    fire.gameObject().addComponent<kv::PulseAnimation>().amplitude = 0.06f;
    menu::label(e, &fire.gameObject(), "Hint", "Tap FIRE!", kBodyText, {0.5f, 1}, {260, 40}, {0, 30},
              kv::TextAlign::MiddleCenter, ui::kAccent);
    fire.gameObject().setActive(false);
    script.button = fire.gameObject();

    // One ultimate button per robot; the zone on the track shows the chosen robot's.
    kv::GameObject& zone = menu::trigger(e, "UltimateZone", {0, track::kGroundTop + 2, (kUltimateZoneFrom + kUltimateZoneTo) / 2},
                                         {track::kTrackWidth + 4, 6, kUltimateZoneTo - kUltimateZoneFrom});
    auto& lesson = zone.addComponent<TutorialButtonUltimate>();
    for (int c = 0; c < 3; ++c) {
        kv::Button& u = button(e, &hud, {.name = "Ultimate" + std::to_string(c), .caption = "ULTIMATE",
                                         .anchor = {1, 0}, .size = {190, 90}, .position = {-135, 300},
                                         .color = ui::kAccent,
                                         .fontSize = 26});
        lesson.buttonUltimate[size_t(c)] = u.gameObject();
    }

    auto& controller = e.create("GameManagerTutorial").addComponent<GameManagerTutorial>();
    controller.deadEffectPlayer_1 = effects::explosion();
    controller.deadEffectPlayer_2 = effects::debris();
    e.find("GameManagerTutorial")->addComponent<firstTutorial>();
    auto& scenes = e.find("GameManagerTutorial")->addComponent<SceneManagement>();

    kv::GameObject& cover = fade(e, &root, 0.4f);
    controller.fadeBackground = cover;

    kv::GameObject& intro = panelWithButtons(
        e, &root, "Introduction", "TUTORIAL",
        "Jump the crates and the gap with JUMP (or W).\nAt the target, tap FIRE.\nIn the glowing zone, try your ULTIMATE.");
    button(e, &intro, {.name = "Start", .caption = "START", .size = {240, 72}, .position = {140, -140}, .color = ui::kGood,
                       .onClick = KORVANE_BIND(controller, yesTutorial)});
    kv::Button& skip = button(e, &intro, {.name = "Skip", .caption = "SKIP", .size = {240, 72}, .position = {-140, -140},
                                          .color = ui::kCool, .onClick = KORVANE_BIND(controller, DoneTutorial)});
    alsoBind(skip, KORVANE_BIND(scenes, MenuGame));
    intro.setActive(false);
    controller.startUI = intro;

    kv::GameObject& over = panelWithButtons(e, &root, "TutorialOver", "TUTORIAL DONE",
                                            "Well run! Every level and checkpoint\nis open to you now.");
    button(e, &over, {.name = "Menu", .caption = "MENU", .size = {240, 72}, .position = {140, -140}, .color = ui::kGood,
                      .onClick = KORVANE_BIND(scenes, MenuGame)});
    button(e, &over, {.name = "Again", .caption = "AGAIN", .size = {240, 72}, .position = {-140, -140},
                      .color = ui::kCool, .onClick = KORVANE_BIND(scenes, RestartGame)});
    over.setActive(false);
    controller.gameOverUI = over;
    // The fade sits under the panels: they are read over the covered screen.
    cover.setSiblingIndex(1);
}

}  // namespace korvane
