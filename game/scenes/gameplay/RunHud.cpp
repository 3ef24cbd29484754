/*
 * Builds the whole run screen in code: one canvas, a full-size HUD node on it, and, beside the
 * HUD, a fade and centred panels that draw above it. Each builder creates nodes under a given
 * parent and stores pointers to the parts that change during play in GameManager, PlayerMotor,
 * ActivatedSkills or countKilled, which drive them from then on. Clicks travel the other way,
 * through bindings to methods of those objects. Sibling order matters twice: later siblings cover
 * earlier ones, and several widgets are looked up by child index, so adding or reordering a node
 * can change what other code finds.
 */
#include "game/scenes/gameplay/RunHud.hpp"
#include "game/state/SceneManagement.hpp"

#include "game/common/FirstState.hpp"
#include "game/common/GameMixer.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/meta/ShareMediaSocial.hpp"
#include "game/scenes/gameplay/ChestOffer.hpp"
#include "game/player/ActivatedSkills.hpp"
#include "game/player/JumpButton.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/player/countKilled.hpp"
#include "game/run/GameManager.hpp"
#include "game/run/PauseControls.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/world/coin.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/FadeAnimation.hpp"
#include "platform/anim/FrameAnimation.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/anim/ShowHideAnimation.hpp"
#include "platform/audio/AudioSource.hpp"
#include "game/audio/GameClips.hpp"

namespace korvane {

using glm::vec2;
using kv::TextAlign;

namespace {

// Fills in GameManager's distanceText, coins, levelText and Thunder. The texts given here are
// starting values that show until those labels are first written. The icons, boxes and the THUNDER
// caption are fixed, so no pointer to them is kept.
void buildTopBar(kv::Engine& e, kv::GameObject* hud, GameManager& gm) {
    // Anchor and pivot are both the top left corner, so the offset is a plain margin: the box
    // starts 24 units from the left edge and 20 below the top, and ends at 364 and 140. The flight
    // display in buildControls starts 150 below the top, which leaves 10 units between them.
    kv::GameObject& left = ui::node(
        e,
        {.parent = hud, .name = "Stats", .anchor = {0, 1}, .size = {340, 120}, .offset = {24, -20}, .pivot = {0, 1}});
    ui::image(left, ui::kShade);
    gm.distanceText = &ui::label(e, {.parent = &left,
                                     .name = "Distance",
                                     .text = "0m",
                                     .fontSize = 44,
                                     .anchor = {0, 1},
                                     .size = {320, 56},
                                     .offset = {170, -34},
                                     .align = TextAlign::MiddleLeft});
    // Centred at 28 and 22 wide, the icon ends at 39; the coin label, centred at 178 and 260 wide,
    // starts at 48. Widening either one eats into that gap of 9.
    kv::GameObject& battery =
        ui::node(e, {.parent = &left, .name = "BatteryIcon", .anchor = {0, 0}, .size = {22, 34}, .offset = {28, 32}});
    ui::image(battery, ui::kGood);
    gm.coins = &ui::label(e, {.parent = &left,
                              .name = "Coins",
                              .text = "0",
                              .fontSize = 30,
                              .anchor = {0, 0},
                              .size = {260, 40},
                              .offset = {178, 32},
                              .align = TextAlign::MiddleLeft,
                              .color = ui::kAccent});

    kv::GameObject& center = ui::node(e, {.parent = hud,
                                          .name = "Level",
                                          .anchor = {0.5f, 1},
                                          .size = {220, 64},
                                          .offset = {0, -20},
                                          .pivot = {0.5f, 1}});
    ui::image(center, ui::kShade);
    gm.levelText = &ui::label(e, {.parent = &center,
                                  .name = "LevelText",
                                  .text = "LV. 1",
                                  .fontSize = 36,
                                  .anchor = {0.5f, 0.5f},
                                  .size = {220, 64}});

    // The right margin of 120 keeps this box clear of the pause button, which is 80 wide and
    // centred 64 from the right edge, so it reaches 104 units in. Moving or enlarging one means
    // checking the other.
    kv::GameObject& thunder = ui::node(e, {.parent = hud,
                                           .name = "ThunderCount",
                                           .anchor = {1, 1},
                                           .size = {150, 56},
                                           .offset = {-120, -20},
                                           .pivot = {1, 1}});
    ui::image(thunder, ui::kShade);
    kv::GameObject& bolt =
        ui::node(e, {.parent = &thunder, .name = "Bolt", .anchor = {0, 0.5f}, .size = {16, 36}, .offset = {28, 0}});
    ui::image(bolt, {0.75f, 0.55f, 1.0f, 1.0f});
    // The label is 90 wide and shifted 20 right of the box's centre, so it runs from 50 to 140 in
    // a box of 150. That leaves the left part to the bolt, which ends at 36.
    gm.Thunder = &ui::label(e, {.parent = &thunder,
                                .name = "Thunder",
                                .text = "0",
                                .fontSize = 30,
                                .anchor = {0.5f, 0.5f},
                                .size = {90, 56},
                                .offset = {20, 0},
                                .align = TextAlign::MiddleLeft});
    // A purple bar and a number mean nothing to a new player until they are named.
    ui::label(e, {.parent = &thunder,
                  .name = "Caption",
                  .text = "THUNDER",
                  .fontSize = 16,
                  .anchor = {0.5f, 0},
                  .size = {150, 20},
                  .offset = {0, -14}});
}

// A notice of a strip, by child position: 1 shield, 2 boot (giant), 3 cloud (sword) with its
// count label, 4 the wings' two looks, 5 the countdown bar. The caller shows the icons it needs.
kv::Prefab noticeTemplate(std::string name) {
    // The name is captured by value because the builder runs later, whenever a notice is made from
    // the prefab, long after this function's parameter is gone. The inner helper can capture by
    // reference, as it is used up within one build.
    return {name, [name](kv::Engine& e) -> kv::GameObject& {
                // Half the height of 60 as a downward offset from the top anchor puts the notice's
                // upper edge level with its parent's. At 250 wide it leaves 5 units on each side
                // in a strip of 260.
                kv::GameObject& n = ui::node(
                    e, {.name = name, .anchor = {0.5f, 1}, .size = {250, 60}, .offset = {0, -30}});
                ui::image(n, ui::kShade);
                // Makes one look: a coloured box with its caption as child 0, built hidden. The
                // order of the calls below decides each look's index in the notice, so a new look
                // belongs after the existing children, not between them.
                auto icon = [&](const char* what, const char* caption, glm::vec4 color) -> kv::GameObject& {
                    kv::GameObject& i = ui::node(
                        e, {.parent = &n, .name = what, .anchor = {0, 0.5f}, .size = {230, 50}, .offset = {125, 4}});
                    ui::image(i, color);
                    ui::label(e, {.parent = &i,
                                  .name = "Caption",
                                  .text = caption,
                                  .fontSize = 24,
                                  .anchor = {0.5f, 0.5f},
                                  .size = {230, 50}});
                    i.setActive(false);
                    return i;
                };
                // Has no image and draws nothing, but it takes index 0, so that the looks start at
                // 1. Removing it would shift each of them down by one, and asking for the shield
                // would bring up the boot.
                ui::fill(e, &n, "Back");
                // The looks are opaque: a fourth notice opens where the first still shows, and the
                // older name read through a see-through look.
                icon("Shield", "SHIELD", {0.25f, 0.65f, 0.95f, 1.0f});
                icon("Boot", "SPEED BOOT", {1.0f, 0.55f, 0.15f, 1.0f});
                kv::GameObject& cloud = icon("Cloud", "", {0.2f, 0.2f, 0.28f, 1.0f});
                cloud.child(0)->setSiblingIndex(1);  // the count label is the cloud's first child
                // Added after the caption and then moved to the front, so the cloud ends with the
                // count at 0 and the caption at 1. The shield and the boot have no count, and
                // their child 0 is the caption.
                ui::label(e, {.parent = &cloud,
                              .name = "Count",
                              .text = "1x",
                              .fontSize = 24,
                              .anchor = {0.5f, 0.5f},
                              .size = {230, 50}})
                    .gameObject()
                    .setSiblingIndex(0);
                // Built by hand rather than with the helper, since it needs two full-size looks
                // instead of a colour and a caption. Active is child 0 and Spent is child 1; they
                // share the same area, and Spent starts hidden so that it does not cover Active.
                kv::GameObject& wings = ui::node(
                    e, {.parent = &n, .name = "Wings", .anchor = {0, 0.5f}, .size = {230, 50}, .offset = {125, 4}});
                ui::image(ui::fill(e, &wings, "Active"), ui::kCool);
                ui::image(ui::fill(e, &wings, "Spent"), {0.4f, 0.4f, 0.45f, 0.9f}).gameObject().setActive(false);
                wings.setActive(false);
                // Centred at 125 with a width of 250, the bar spans the whole notice along its
                // lowest 6 units. The looks are raised by 4 for its sake: centred at 34 and 50
                // high, they start at 9 and leave the bar uncovered.
                kv::GameObject& bar = ui::node(
                    e, {.parent = &n, .name = "Countdown", .anchor = {0, 0}, .size = {250, 6}, .offset = {125, 3}});
                ui::image(bar, ui::kAccent);
                // This has to stay the last step: the looks must already exist and be hidden when
                // the state is recorded, or a reused notice could come back with a look from its
                // previous use still showing.
                n.addComponent<FirstState>().remember();  // a pooled notice is put back to this
                return n;
            }};
}

// Wires both directions of play: the jump and pause buttons call into the motor and GameManager,
// while the health bar, its warning and the flight display are handed to the motor to be updated.
// The two notice strips get tags instead, as no pointer to them is stored here.
void buildControls(kv::Engine& e, kv::GameObject* hud, GameManager& gm, PlayerMotor& motor) {
    // The jump control acts on pointer down, so a held thumb jumps at once.
    kv::GameObject& jump = ui::node(e, {.parent = hud,
                                        .name = "JumpButton",
                                        .anchor = {1, 0},
                                        .size = {190, 190},
                                        .offset = {-40, 40},
                                        .pivot = {1, 0}});
    ui::image(jump, {1.0f, 1.0f, 1.0f, 0.22f});
    ui::label(e, {.parent = &jump,
                  .name = "Caption",
                  .text = "JUMP",
                  .fontSize = 34,
                  .anchor = {0.5f, 0.5f},
                  .size = {190, 190}});
    auto& jb = jump.addComponent<JumpButton>();
    // OnJump is a shared pointer to the list of handlers, so the list has to be created before the
    // first handler can be pushed into it.
    jb.OnJump = std::make_shared<JumpButton::Event>();
    // The handler is kept by the button and may outlive the robot, so it holds a Ref and asks for
    // the motor at each press. If the motor is gone, get() gives null and the press does nothing;
    // a captured plain reference would dangle.
    kv::Ref<PlayerMotor> robot = motor;
    jb.OnJump->push_back([robot] {
        if (auto* m = robot.get()) m->Jump();
    });

    kv::GameObject& health = ui::node(
        e, {.parent = hud, .name = "Health", .anchor = {0, 0}, .size = {300, 26}, .offset = {34, 40}, .pivot = {0, 0}});
    ui::image(health, ui::kShade);
    // At 292 by 18 inside a box of 300 by 26, the bar leaves a rim of 4 units on each side. The
    // rim keeps the box's full length visible as the bar empties.
    kv::GameObject& bar = ui::node(e, {.parent = &health, .name = "Bar", .anchor = {0.5f, 0.5f}, .size = {292, 18}});
    motor.Healthbar = &ui::image(bar, ui::kGood);
    // The same size as the box and added after the bar, so it lies over both. Its alpha of 0.45
    // lets the remaining health show through the red. It starts hidden, and the motor gets the
    // whole object, so one switch controls both the tint and the pulse.
    kv::GameObject& warning =
        ui::node(e, {.parent = &health, .name = "LowHealth", .anchor = {0.5f, 0.5f}, .size = {300, 26}});
    ui::image(warning, {0.9f, 0.2f, 0.2f, 0.45f});
    warning.addComponent<kv::PulseAnimation>().amplitude = 0.06f;
    warning.setActive(false);
    motor.HealthbarAnimaiton = &warning;

    // The flight display: child 4 holds the "ready" look (with the flap count) and the "spent" look.
    kv::GameObject& flight = ui::node(e, {.parent = hud,
                                          .name = "FlightDisplay",
                                          .anchor = {0, 1},
                                          .size = {200, 60},
                                          .offset = {24, -150},
                                          .pivot = {0, 1}});
    // Four empty, zero-sized slots take indices 0 to 3, so that Looks lands on index 4, where it
    // is expected. They draw nothing, but removing one would move Looks to 3.
    for (int i = 0; i < 4; ++i) ui::node(e, {.parent = &flight, .name = "Slot", .anchor = {0, 0.5f}, .size = {0, 0}});
    // Within Looks, Ready is child 0 and Spent is child 1. Both fill the same area, so one is to
    // be shown at a time; Spent starts hidden. Ready's own child 0 is the flap count, which has no
    // text until it is first set.
    kv::GameObject& looks = ui::fill(e, &flight, "Looks");
    kv::GameObject& ready = ui::fill(e, &looks, "Ready");
    ui::image(ready, {0.2f, 0.45f, 0.9f, 0.75f});
    ui::label(e, {.parent = &ready,
                  .name = "Count",
                  .fontSize = 30,
                  .anchor = {0.5f, 0.5f},
                  .size = {200, 60},
                  .offset = {20, 0}});
    ui::label(e, {.parent = &ready,
                  .name = "Wing",
                  .text = "FLY",
                  .fontSize = 20,
                  .anchor = {0, 0.5f},
                  .size = {60, 60},
                  .offset = {36, 0}});
    kv::GameObject& spent = ui::fill(e, &looks, "Spent");
    ui::image(spent, {0.35f, 0.35f, 0.4f, 0.75f});
    ui::label(e, {.parent = &spent,
                  .name = "Caption",
                  .text = "LAND TO FLY",
                  .fontSize = 20,
                  .anchor = {0.5f, 0.5f},
                  .size = {200, 60}});
    spent.setActive(false);
    // haveSpell is a list and gets this display as its one entry. The whole display starts hidden,
    // whichever of its two looks is switched on inside it.
    motor.haveSpell = {&flight};
    flight.setActive(false);
    // Shown from level 10 on, when flight begins.
    flight.addComponent<kv::Animator>();

    // Low enough that its first notice clears the flight display above it, high enough that its
    // third clears the stored boosts below.
    kv::GameObject& powers = ui::node(e, {.parent = hud,
                                          .name = "PowerNotices",
                                          .anchor = {0, 0.5f},
                                          .size = {260, 300},
                                          .offset = {24, -30},
                                          .pivot = {0, 0.5f}});
    // The tag is this strip's handle for code elsewhere, since the pointer is local to this
    // function. Both strips use the same component and the same notice layout; the tag, the prefab
    // name and the name prefix are what tell power notices from enemy notices.
    powers.setTag(tags::NotifSpell);
    auto& powerStrip = powers.addComponent<ListNotifiationsHorizontal>();
    powerStrip.notificationEnemies = noticeTemplate("PowerNotice");
    powerStrip.namePrefix = "Power";
    // High enough that its third notice ends above the thunder box under it.
    kv::GameObject& enemies = ui::node(e, {.parent = hud,
                                           .name = "EnemyNotices",
                                           .anchor = {1, 0.5f},
                                           .size = {260, 300},
                                           .offset = {-24, 80},
                                           .pivot = {1, 0.5f}});
    enemies.setTag(tags::NotifEnemies);
    auto& enemyStrip = enemies.addComponent<ListNotifiationsHorizontal>();
    enemyStrip.notificationEnemies = noticeTemplate("EnemyNotice");
    enemyStrip.namePrefix = "Enemy";

    // Child 0 is the pause button; child 1 the paused view with its resume button.
    kv::GameObject& pause = ui::fill(e, hud, names::Pause);
    // This node covers the whole screen just to position its children. If it took touches itself,
    // it would swallow those meant for the jump button, which was added earlier and lies beneath
    // it. The buttons inside it still receive their own.
    pause.getComponent<kv::UiRect>()->raycastTarget = false;
    auto& pauseControls = hud->addComponent<PauseControls>();
    pauseControls.controls = pause;
    pauseControls.gm = &gm;
    // A binding carries a name and a call. PauseControls is given the name alone, with the target
    // set separately through gm, so renaming pauseGame changes the button and this operation
    // together.
    pauseControls.operation = KORVANE_BIND(gm, pauseGame).name;
    ui::button(e, {.parent = &pause,
                   .name = "PauseButton",
                   .caption = "II",
                   .fontSize = 34,
                   .anchor = {1, 1},
                   .size = {80, 80},
                   .offset = {-64, -60},
                   .color = ui::kPanel,
                   .onClick = KORVANE_BIND(gm, pauseGame)});
    kv::GameObject& paused = ui::fill(e, &pause, "Paused");
    paused.getComponent<kv::UiRect>()->raycastTarget = false;
    ui::image(paused, {0.02f, 0.03f, 0.08f, 0.45f});
    ui::label(e, {.parent = &paused,
                  .name = "Caption",
                  .text = "PAUSED",
                  .fontSize = 72,
                  .anchor = {0.5f, 0.5f},
                  .size = {600, 100},
                  .offset = {0, 40}});
    // Placed and sized exactly like the pause button and bound to the same pauseGame, which
    // therefore has to act as a toggle. The paused view is added after the pause button, so while
    // it is shown a tap on that corner reaches this button and resumes the run.
    ui::button(e, {.parent = &paused,
                   .name = "ResumeButton",
                   .caption = ">",
                   .fontSize = 40,
                   .anchor = {1, 1},
                   .size = {80, 80},
                   .offset = {-64, -60},
                   .color = ui::kGood,
                   .onClick = KORVANE_BIND(gm, pauseGame)});
    paused.setActive(false);
}

// Fills in gm.levelNotification and gm.level. The label must be stored before the animation
// handler is built further down, because the handler takes its text reference from gm.level.
void buildLevelNotification(kv::Engine& e, kv::GameObject* root, GameManager& gm) {
    // Centred 150 below the top and 84 high, the notice rests between 108 and 192, under the level
    // box, which ends at 84. The kill combo starts at 205, just beneath it, so moving this lower
    // means moving that one too.
    kv::GameObject& n = ui::node(e, {.parent = root,
                                     .name = names::LevelNotification,
                                     .anchor = {0.5f, 1},
                                     .size = {300, 84},
                                     .offset = {0, -150}});
    gm.levelNotification = &n;
    n.addComponent<kv::Animator>();
    auto& sound = n.addComponent<kv::AudioSource>();
    sound.clip = gameClips().clip(clips::NOTIFY);
    // The node is created with the HUD, well before there is a level to announce, so the sound
    // must wait until it is asked for.
    sound.playOnAwake = false;
    sound.setVolume(0.5f);  // it opens every run, over the music and the footsteps
    sound.output = &gameMixer().effects();
    kv::GameObject& back = ui::fill(e, &n, "Back");
    auto& backImage = ui::image(back, ui::kPanel);
    gm.level = &ui::label(e, {.parent = &n,
                              .name = "Level",
                              .text = "LV. 1",
                              .fontSize = 40,
                              .anchor = {0.5f, 0.5f},
                              .size = {300, 60},
                              .offset = {0, 6}});
    kv::GameObject& mark =
        ui::node(e, {.parent = &n, .name = "Checkpoint", .anchor = {0.5f, 0}, .size = {200, 30}, .offset = {0, -6}});
    ui::image(mark, ui::kAccent);
    ui::label(e, {.parent = &mark,
                  .name = "Caption",
                  .text = "CHECKPOINT",
                  .fontSize = 22,
                  .anchor = {0.5f, 0.5f},
                  .size = {220, 34},
                  .color = {0.1f, 0.1f, 0.1f, 1}});
    // Slides down, holds, and slides away as "frame" runs from 0 to 1.
    auto& anim = n.addComponent<kv::FrameAnimation>();
    // Each key starts with its time and an offset from the resting place, and ends with the alpha.
    // The notice begins 120 units up and invisible, is in place by 0.12, and leaves upwards from
    // 0.8 to 1. The two middle keys are equal on purpose: they make the hold, and without the
    // second one the notice would start drifting off as soon as it arrived.
    anim.keys = {{0.0f, {0, 120, 0}, 0.8f, 0.0f},
                 {0.12f, {0, 0, 0}, 1.0f, 1.0f},
                 {0.8f, {0, 0, 0}, 1.0f, 1.0f},
                 {1.0f, {0, 80, 0}, 0.9f, 0.0f}};
    kv::Ref<kv::Image> bg = backImage;
    kv::Ref<kv::Text> text = gm.level;
    // One alpha drives three colours with different ceilings, so the backing stays translucent and
    // the shadow softer than the text. At a = 0.5 the backing gets 0.35, the text 0.5 and the
    // shadow 0.25. Each reference is checked first, since the handler may run after the image or
    // the label is gone.
    anim.onAlpha = [bg, text](float a) {
        if (auto* b = bg.get()) b->color.a = 0.7f * a;
        if (auto* t = text.get()) {
            t->color.a = a;
            t->shadowColor.a = 0.5f * a;
        }
    };
}

// Gives back a centred, coloured box that is still active. Hiding it is left to the caller: the
// comeback, not-enough and game-over panels are switched off once filled, while the end panel
// relies on its show and hide animation.
kv::GameObject& panel(kv::Engine& e, kv::GameObject* root, std::string name, vec2 size, glm::vec4 color = ui::kPanel) {
    kv::GameObject& p = ui::node(e, {.parent = root, .name = std::move(name), .anchor = {0.5f, 0.5f}, .size = size});
    ui::image(p, color);
    return p;
}

// A tab over a panel with the banked Battery: what a comeback is paid from, and what the run added.
void bankedBatteryTab(kv::Engine& e, kv::GameObject& panel) {
    // Anchored to the panel's top edge and raised by 30 with a height of 48, the tab floats from 6
    // to 54 units above the panel. It takes no room inside, so it can be added to a panel without
    // moving the contents.
    kv::GameObject& tab = ui::node(
        e, {.parent = &panel, .name = "BankedBattery", .anchor = {0.5f, 1}, .size = {300, 48}, .offset = {0, 30}});
    ui::image(tab, ui::kPanel);
    ui::label(e, {.parent = &tab,
                  .name = "Caption",
                  .text = "YOUR BATTERY",
                  .fontSize = 20,
                  .anchor = {0, 0.5f},
                  .size = {170, 48},
                  .offset = {97, 0},
                  .align = TextAlign::MiddleLeft});
    // The row is packed tightly: the caption runs from 12 to 182, this icon from 183 to 197, and
    // the total from 200 to 300, the tab's right edge. A longer caption or a larger figure has no
    // slack to grow into.
    kv::GameObject& icon = ui::node(e, {.parent = &tab, .name = "Icon", .anchor = {1, 0.5f}, .size = {14, 24}, .offset = {-110, 0}});
    ui::image(icon, ui::kGood);
    kv::Text& total = ui::label(e, {.parent = &tab,
                                    .name = "Total",
                                    .text = "0",
                                    .fontSize = 28,
                                    .anchor = {1, 0.5f},
                                    .size = {100, 48},
                                    .offset = {-50, 0},
                                    .align = TextAlign::MiddleLeft,
                                    .color = ui::kAccent});
    // The total is not handed to GameManager. Each tab has its own coin component on the label's
    // own object, so the comeback offer and the game-over panel do not share a label.
    total.gameObject().addComponent<coin>();
}

// Adds the panels to the canvas in the order they should cover each other. The not-enough message
// comes after the comeback offer because a refused purchase has to be read on top of the offer
// that caused it. Whatever changes at run time is stored in GameManager.
void buildEndOfRunPanels(kv::Engine& e, kv::GameObject* root, GameManager& gm) {
    // Comeback offer. Its fourth child (index 3) is the countdown.
    kv::GameObject& comeback = panel(e, root, "ComebackSection", {560, 360});
    ui::label(e, {.parent = &comeback,
                  .name = "Title",
                  .text = "COME BACK?",
                  .fontSize = 44,
                  .anchor = {0.5f, 1},
                  .size = {540, 60},
                  .offset = {0, -50}});
    ui::label(e, {.parent = &comeback,
                  .name = "Hint",
                  .text = "Continue at this level for",
                  .fontSize = 24,
                  .anchor = {0.5f, 0},
                  .size = {540, 34},
                  .offset = {0, 136}});
    // The caption is left for GameManager to fill with the price, through the pointer stored just
    // below. That pointer is found by the button's own child index, so extra children such as the
    // unit label have to be added after the ones the button makes for itself.
    auto& buy = ui::button(e, {.parent = &comeback,
                               .name = "ComeBackButton",
                               .caption = "",
                               .anchor = {0.5f, 0},
                               .size = {300, 84},
                               .offset = {0, 70},
                               .color = ui::kGood,
                               .onClick = KORVANE_BIND(gm, ComeBack)});
    gm.comebackPrice = childText(&buy.gameObject(), ui::ButtonChild::Caption);
    ui::label(e, {.parent = &buy.gameObject(),
                  .name = "Unit",
                  .text = "BATTERY",
                  .fontSize = 18,
                  .anchor = {0.5f, 0},
                  .size = {200, 24},
                  .offset = {0, 12}});
    // Title, Hint and the button have taken indices 0 to 2, so this label lands on 3. Anything new
    // in this panel has to be added after it, as the caption and the battery tab are.
    ui::label(e, {.parent = &comeback,
                  .name = "Countdown",
                  .text = "4",
                  .fontSize = 64,
                  .anchor = {0.5f, 0.5f},
                  .size = {120, 90},
                  .offset = {0, 40},
                  .color = ui::kAccent});
    // The bare number could be anything; named, it is the time left to decide.
    ui::label(e, {.parent = &comeback,
                  .name = "CountdownCaption",
                  .text = "SECONDS LEFT",
                  .fontSize = 18,
                  .anchor = {0.5f, 0.5f},
                  .size = {300, 26},
                  .offset = {0, -2}});
    bankedBatteryTab(e, comeback);
    comeback.setActive(false);
    gm.ComebackSection = &comeback;

    // Title and body are created without text: GameManager writes both before showing the panel,
    // so one box can serve for different shortages. It is wider than the comeback panel, 620
    // against 560, but lower, 320 against 360, so a strip of the offer stays visible above and
    // below.
    kv::GameObject& notEnough = panel(e, root, "NotEnoughSection", {620, 320}, {0.25f, 0.08f, 0.1f, 0.96f});
    gm.notEnoughTextTitle = &ui::label(e, {.parent = &notEnough,
                                           .name = "Title",
                                           .fontSize = 40,
                                           .anchor = {0.5f, 1},
                                           .size = {600, 60},
                                           .offset = {0, -50}});
    gm.notEnoughText = &ui::label(e, {.parent = &notEnough,
                                      .name = "Body",
                                      .fontSize = 26,
                                      .anchor = {0.5f, 0.5f},
                                      .size = {560, 110},
                                      .offset = {0, 10}});
    ui::button(e, {.parent = &notEnough,
                   .name = "Close",
                   .caption = "OK",
                   .anchor = {0.5f, 0},
                   .size = {220, 76},
                   .offset = {0, 55},
                   .color = ui::kCool,
                   .onClick = KORVANE_BIND(gm, closePricesNotEnough)});
    notEnough.setActive(false);
    gm.notEnoughSection = &notEnough;

    kv::GameObject& over = panel(e, root, "GameOver", {600, 460});
    ui::label(e, {.parent = &over,
                  .name = "Title",
                  .text = "GAME OVER",
                  .fontSize = 54,
                  .anchor = {0.5f, 1},
                  .size = {580, 70},
                  .offset = {0, -55},
                  .color = ui::kBad});
    // This label, lastDistanceText and lastCoinsText hold the finished run's figures and are
    // separate from the live labels in the top bar. Updating one set does not touch the other.
    gm.levelGameOverUI = &ui::label(e, {.parent = &over,
                                        .name = "Level",
                                        .text = "LEVEL 1",
                                        .fontSize = 30,
                                        .anchor = {0.5f, 1},
                                        .size = {580, 44},
                                        .offset = {0, -115}});
    ui::label(e, {.parent = &over,
                  .name = "DistanceCaption",
                  .text = "DISTANCE",
                  .fontSize = 22,
                  .anchor = {0.5f, 0.5f},
                  .size = {250, 30},
                  .offset = {-130, 60}});
    gm.lastDistanceText = &ui::label(e, {.parent = &over,
                                         .name = "Distance",
                                         .text = "0m",
                                         .fontSize = 44,
                                         .anchor = {0.5f, 0.5f},
                                         .size = {250, 56},
                                         .offset = {-130, 18}});
    ui::label(e, {.parent = &over,
                  .name = "BatteryCaption",
                  .text = "BATTERY",
                  .fontSize = 22,
                  .anchor = {0.5f, 0.5f},
                  .size = {250, 30},
                  .offset = {130, 60}});
    gm.lastCoinsText = &ui::label(e, {.parent = &over,
                                      .name = "Battery",
                                      .text = "0",
                                      .fontSize = 44,
                                      .anchor = {0.5f, 0.5f},
                                      .size = {250, 56},
                                      .offset = {130, 18},
                                      .color = ui::kAccent});
    kv::GameObject& best = ui::node(
        e, {.parent = &over, .name = "NewBest", .anchor = {0.5f, 0.5f}, .size = {220, 40}, .offset = {0, -40}});
    ui::image(best, ui::kAccent);
    ui::label(e, {.parent = &best,
                  .name = "Caption",
                  .text = "NEW BEST!",
                  .fontSize = 26,
                  .anchor = {0.5f, 0.5f},
                  .size = {220, 40},
                  .color = {0.1f, 0.1f, 0.1f, 1}});
    best.addComponent<kv::PulseAnimation>();
    gm.newBestUI = &best;
    // RESTART and MENU side by side, the pair centred and as tall as each other: both are a
    // thumb's press at the smallest screen, and RESTART, the one most taken, is the wider.
    ui::button(e, {.parent = &over,
                   .name = "Restart",
                   .caption = "RESTART",
                   .fontSize = 34,
                   .anchor = {0.5f, 0},
                   .size = {300, 84},
                   .offset = {110, 60},
                   .color = ui::kGood,
                   .onClick = KORVANE_BIND(gm, RestartLevel)});
    // Back to the home screen, to change robot or starting level.
    auto& scenes = over.addComponent<SceneManagement>();
    // Measured from the panel's centre, MENU runs from -260 to -60 and RESTART from -40 to 260,
    // which gives a gap of 20 and equal outer edges. The click goes to the SceneManagement
    // component on this same panel, so the button and its target live and die together.
    ui::button(e, {.parent = &over, .name = "Menu", .caption = "MENU", .fontSize = 30, .anchor = {0.5f, 0},
                   .size = {200, 84}, .offset = {-160, 60}, .color = ui::kCool, .onClick = KORVANE_BIND(scenes, MenuGame)});
    bankedBatteryTab(e, over);
    // The panel itself is handed over as the place for the offer, and GameManager keeps a separate
    // pointer, so the offer can be controlled apart from the rest of the game-over screen.
    kv::GameObject& chest = buildChestOffer(e, over);
    gm.Chest = &chest;
    over.setActive(false);
    gm.gameOverUI = &over;

    kv::GameObject& end = panel(e, root, "EndPanel", {680, 360});
    // No pointer to this panel is stored in GameManager, so the tag is the way to reach it. Its
    // Continue button does call GameManager directly, through endPanelHide.
    end.setTag(tags::CheckpointPanel);
    end.addComponent<kv::Animator>();
    end.addComponent<kv::ShowHideAnimation>().hiddenScale = 0.7f;
    ui::label(e, {.parent = &end,
                  .name = "Title",
                  .text = "FINISH!",
                  .fontSize = 60,
                  .anchor = {0.5f, 1},
                  .size = {640, 80},
                  .offset = {0, -60},
                  .color = ui::kAccent});
    // The level count is written out as plain text, not taken from the game's data, so a change in
    // the number of levels has to be repeated here.
    ui::label(e, {.parent = &end,
                  .name = "Body",
                  .text = "You ran all 30 levels.",
                  .fontSize = 30,
                  .anchor = {0.5f, 0.5f},
                  .size = {640, 50},
                  .offset = {0, 10}});
    ui::button(e, {.parent = &end,
                   .name = "Continue",
                   .caption = "CONTINUE",
                   .fontSize = 34,
                   .anchor = {0.5f, 0},
                   .size = {320, 84},
                   .offset = {0, 60},
                   .color = ui::kGood,
                   .onClick = KORVANE_BIND(gm, endPanelHide)});

    // Shown while paused: a picture of the run to share.
    auto& share = ui::button(e, {.parent = root,
                                 .name = "Share",
                                 .caption = "SHARE",
                                 .fontSize = 26,
                                 .anchor = {0.5f, 0},
                                 .size = {200, 76},
                                 .offset = {0, 70},
                                 .color = ui::kCool});
    // The click target is a component on the button's own object, which does not exist until
    // ui::button has returned. The button is therefore made without an action and bound
    // afterwards. Name and call are moved out, so shareIt must not be used again after the bind.
    ClickBinding shareIt = KORVANE_BIND(share.gameObject().addComponent<ShareMediaSocial>(), clickShareTo);
    share.bind(std::move(shareIt.name), std::move(shareIt.call));
    share.interactable = true;
    gm.shareBtn = &share.gameObject();
}

// The result is stored as gm.fadeObject and also serves as the background of the skill panel. It
// has to be built after the HUD and before the panels, so that it dims the first and not the
// second.
kv::GameObject& buildFade(kv::Engine& e, kv::GameObject* root) {
    kv::GameObject& fade = ui::fill(e, root, "Fade");
    auto& img = ui::image(fade, {0.02f, 0.02f, 0.05f, 1.0f});
    // The fade covers the full screen even when its alpha is 0, so taking touches would leave the
    // whole HUD beneath it dead.
    fade.getComponent<kv::UiRect>()->raycastTarget = false;
    fade.addComponent<kv::Animator>();
    auto& anim = fade.addComponent<kv::FadeAnimation>();
    kv::Ref<kv::Image> ref = img;
    // Dying dims the run rather than blacking it out, so the panels above read against it.
    anim.onAlpha = [ref](float a) {
        // The animation's 0 to 1 is scaled to a ceiling of 0.8: fully in, a fifth of the run's
        // brightness still comes through, and halfway, at 0.5, the alpha is 0.4.
        if (auto* i = ref.get()) i->color.a = 0.8f * a;
    };
    return fade;
}

}  // namespace

// The kill combo, in the order of KillComboChild; it pops on "Show". It sits left of the enemy
// strip and below the level's announcement, since kills come while giants are announced.
void buildComboPanel(kv::Engine& e, kv::GameObject* hud, countKilled& combo) {
    // The right edge sits 290 units in, 6 past the enemy strip, which takes up 24 + 260 = 284. The
    // top, at 205, is 13 below the resting announcement, which ends at 192.
    kv::GameObject& p = ui::node(e, {.parent = hud,
                                     .name = "KillCombo",
                                     .anchor = {1, 1},
                                     .size = {300, 110},
                                     .offset = {-290, -205},
                                     .pivot = {1, 1}});
    ui::image(ui::fill(e, &p, "Back"), {0.55f, 0.1f, 0.12f, 0.85f});
    // Back is child 0, Count is 1 and Grade is 2. Count and Grade have no text yet and are filled
    // in when a combo is shown; their order has to change together with KillComboChild.
    ui::label(
        e, {.parent = &p, .name = "Count", .fontSize = 34, .anchor = {0.5f, 1}, .size = {290, 50}, .offset = {0, -30}});
    ui::label(e, {.parent = &p,
                  .name = "Grade",
                  .fontSize = 28,
                  .anchor = {0.5f, 0},
                  .size = {290, 44},
                  .offset = {0, 28},
                  .color = ui::kAccent});
    p.addComponent<kv::Animator>();
    p.addComponent<kv::ShowHideAnimation>().hiddenScale = 0.8f;
    combo.killingPanel = &p;
}

// The level 10 and 20 announcement: child 1 holds the two skill icons.
void buildSkillPanel(kv::Engine& e, kv::GameObject* root, ActivatedSkills& skills) {
    kv::GameObject& p = panel(e, root, "SkillActivated", {640, 360}, {0.1f, 0.16f, 0.3f, 0.96f});
    skills.Title = &ui::label(e, {.parent = &p,
                                  .name = "Title",
                                  .fontSize = 44,
                                  .anchor = {0.5f, 1},
                                  .size = {620, 60},
                                  .offset = {0, -50},
                                  .color = ui::kAccent});
    // Has to stay the second node added, after the title, to keep index 1. Inside it, Boot is
    // child 0 and Wings is child 1.
    kv::GameObject& icons =
        ui::node(e, {.parent = &p, .name = "Icons", .anchor = {0.5f, 0.5f}, .size = {120, 90}, .offset = {0, 30}});
    kv::GameObject& boot = ui::fill(e, &icons, "Boot");
    ui::image(boot, {1.0f, 0.55f, 0.15f, 1.0f});
    ui::label(e, {.parent = &boot,
                  .name = "Caption",
                  .text = "BOOT",
                  .fontSize = 28,
                  .anchor = {0.5f, 0.5f},
                  .size = {120, 90}});
    // Fills the same box as the boot, and being added later it covers the boot when both are
    // active. Showing the boot therefore means switching this one off.
    kv::GameObject& wings = ui::fill(e, &icons, "Wings");
    ui::image(wings, ui::kCool);
    ui::label(e, {.parent = &wings,
                  .name = "Caption",
                  .text = "WINGS",
                  .fontSize = 28,
                  .anchor = {0.5f, 0.5f},
                  .size = {120, 90}});
    skills.Description = &ui::label(e, {.parent = &p,
                                        .name = "Description",
                                        .fontSize = 26,
                                        .anchor = {0.5f, 0.5f},
                                        .size = {580, 70},
                                        .offset = {0, -50}});
    ui::button(e, {.parent = &p,
                   .name = "Close",
                   .caption = "GOT IT",
                   .anchor = {0.5f, 0},
                   .size = {260, 76},
                   .offset = {0, 50},
                   .color = ui::kGood,
                   .onClick = KORVANE_BIND(skills, closeNotif)});
    skills.notificationWingsActivated = &p;
}

// Needs a GameManager whose object already carries ActivatedSkills and countKilled, if they are
// wanted: each is looked up once here, and when one is absent its panel is simply not built. The
// canvas ends up with the HUD first, then the fade, the skill panel and the end-of-run panels,
// which is also the order in which they cover one another.
void buildRunHud(kv::Engine& e, GameManager& gm, PlayerMotor& motor) {
    kv::GameObject& root = ui::canvas(e, "RunCanvas");
    kv::GameObject& hud = ui::fill(e, &root, "GamePlayUI");
    // Switching this one node off hides all that is under it, from the top bar to the kill combo.
    // The fade and the panels hang on the canvas instead, so they can be shown while the HUD is
    // hidden.
    gm.gamePlayUi = &hud;
    buildTopBar(e, &hud, gm);
    buildControls(e, &hud, gm, motor);
    // Starts 80 units up, above the health box, which runs from 40 to 66. The two countdown bars
    // are its children, so hiding the object kept as gm.BuyButton hides them as well.
    kv::GameObject& boosts = ui::node(
        e,
        {.parent = &hud, .name = "Boosts", .anchor = {0, 0}, .size = {300, 60}, .offset = {34, 80}, .pivot = {0, 0}});
    gm.BuyButton = &boosts;
    // The boot's and the wings' countdowns: full at five seconds.
    auto countdown = [&](const char* name, glm::vec4 color, float y) -> kv::Image& {
        kv::GameObject& bar =
            ui::node(e, {.parent = &boosts, .name = name, .anchor = {0, 0}, .size = {300, 10}, .offset = {150, y}});
        kv::Image& img = ui::image(bar, color);
        // Starts empty, so no time seems to be left on a boost that has not been used. The motor
        // holds the image and sets the fill from then on.
        img.fillAmount = 0;
        return img;
    };
    // The bars are 10 high and centred at 20 and 36, so they cover 15 to 25 and 31 to 41 and never
    // touch, even when both boosts run at once.
    motor.SpeedSountDown = &countdown("BootCountdown", {1.0f, 0.55f, 0.15f, 1.0f}, 20);
    motor.FlyCoundDown = &countdown("WingsCountdown", ui::kCool, 36);
    // On the run screen, not the canvas: the paused view's dim, the screen's last child, covers
    // an announcement paused mid-slide as it covers everything else of the run.
    buildLevelNotification(e, &hud, gm);
    // Must come before the skills block, which copies gm.fadeObject into fadeBackground; built
    // later, the skill panel would be left with whatever the pointer held before.
    gm.fadeObject = &buildFade(e, &root);
    if (auto* skills = gm.gameObject().getComponent<ActivatedSkills>()) {
        skills->fadeBackground = gm.fadeObject;
        buildSkillPanel(e, &root, *skills);
    }
    buildEndOfRunPanels(e, &root, gm);
    // No pointer to this node is stored, so its name is what identifies it; it comes from the
    // shared names for that reason and should not be replaced with a literal.
    auto& killed = ui::node(
        e,
        {.parent = &hud, .name = names::PointKilled, .anchor = {0.5f, 0.5f}, .size = {200, 60}, .offset = {0, -120}});
    killed.addComponent<kv::Animator>();
    if (auto* combo = gm.gameObject().getComponent<countKilled>()) buildComboPanel(e, &hud, *combo);
}

}  // namespace korvane
