/*
 * Builds the combat controls of the run screen and connects each to the component or PlayerMotor
 * operation behind it. The parents come from the GameManager, so gamePlayUi and BuyButton must be
 * set before buildCombatHud runs, or the controls are created without a parent. Fire, aim and the
 * boosts keep their references in components on their own objects. The ultimates are also handed
 * to the PlayerMotor, which receives the gauge, the ready ring and the list of buttons.
 */
#include "game/scenes/gameplay/CombatHud.hpp"

#include "game/common/GameMixer.hpp"
#include "game/meta/OwnedCountButton.hpp"
#include "game/player/JoystickPlayerExample.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/player/firebutton.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/UiKit.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/audio/AudioSource.hpp"
#include "game/audio/GameClips.hpp"
#include "platform/ui/Joystick.hpp"

namespace korvane {

using kv::TextAlign;

namespace {

// Only the red, green and blue are used; the gauge sets its own alpha of 0.55.
constexpr glm::vec4 kThunderViolet{0.62f, 0.45f, 1.0f, 1.0f};

// The key that does the same, in a corner of the control.
void keyHint(kv::Engine& e, kv::GameObject& control, const char* key, glm::vec2 size) {
    // Anchored to the bottom centre and as wide as the control, so one call fits both the 170
    // pixel fire button and the 130 pixel thunder button.
    ui::label(e, {.parent = &control, .name = "Key", .text = key, .fontSize = 18, .anchor = {0.5f, 0},
                  .size = {size.x, 24}, .offset = {0, 16}, .color = {1, 1, 1, 0.75f}});
}

// A plain node instead of ui::button, so it has no click binding; the firebutton component holds
// the shots and their sound.
void buildFireButton(kv::Engine& e, kv::GameObject* hud, std::vector<kv::Prefab> shots) {
    const glm::vec2 size{170, 170};
    // Anchor and pivot are both the lower right corner, so the button covers 250 to 420 pixels
    // from the parent's right edge and 40 to 210 from its bottom.
    kv::GameObject& fire = ui::node(e, {.parent = hud, .name = "FireButton", .anchor = {1, 0}, .size = size,
                                        .offset = {-250, 40}, .pivot = {1, 0}});
    ui::image(fire, {1.0f, 0.42f, 0.25f, 0.35f});
    ui::label(e, {.parent = &fire, .name = "Caption", .text = "FIRE", .fontSize = 34, .anchor = {0.5f, 0.5f},
                  .size = size, .offset = {0, 8}});
    keyHint(e, fire, "SPACE", size);
    auto& button = fire.addComponent<firebutton>();
    button.fire = std::move(shots);
    auto& sound = fire.addComponent<kv::AudioSource>();
    sound.clip = gameClips().clip(clips::SHOOT);
    // Without this the shot could sound as soon as the object wakes, before anything is fired.
    sound.playOnAwake = false;
    sound.output = &gameMixer().effects();
    button.shotSound = sound;
}

void buildAimStick(kv::Engine& e, kv::GameObject* hud) {
    // Anchor and pivot are both the lower left corner: the stick covers 380 to 580 pixels across
    // and 40 to 240 up.
    kv::GameObject& stick = ui::node(e, {.parent = hud, .name = "AimStick", .anchor = {0, 0}, .size = {200, 200},
                                         .offset = {380, 40}, .pivot = {0, 0}});
    auto& joystick = stick.addComponent<kv::Joystick>();
    joystick.baseColor = {1, 1, 1, 0.1f};
    kv::GameObject& handle = ui::node(e, {.parent = &stick, .name = "Handle", .size = {90, 90}});
    ui::image(handle, {1, 1, 1, 0.55f});
    ui::label(e, {.parent = &handle, .name = "Caption", .text = "AIM", .fontSize = 20, .size = {90, 90},
                  .color = {0.1f, 0.1f, 0.1f, 0.9f}});
    joystick.handle = handle;
    // The handle moves up to 100 reference pixels each way: pulled fully down, the arms tilt 50 degrees.
    joystick.handleRange = 1.0f;
    // Joystick and JoystickPlayerExample are given the same handle object; a replacement handle
    // has to be set on both.
    stick.addComponent<JoystickPlayerExample>().Handler = handle;
}

void buildUltimateButtons(kv::Engine& e, kv::GameObject* hud, PlayerMotor& motor) {
    const glm::vec2 size{130, 130};
    auto& thunder = ui::button(e, {.parent = hud, .name = "UltimateThunder", .caption = "", .anchor = {1, 0},
                                   .size = size, .offset = {-100, 300}, .color = {0.16f, 0.12f, 0.3f, 0.85f},
                                   .onClick = KORVANE_BIND(motor, zeusUltimate)});
    kv::GameObject& t = thunder.gameObject();
    // The gauge fills upwards with each thunder item; a held charge lights the ring.
    kv::GameObject& gauge = ui::fill(e, &t, "Gauge");
    kv::Image& fill = ui::image(gauge, {kThunderViolet.r, kThunderViolet.g, kThunderViolet.b, 0.55f});
    fill.fillMethod = kv::FillMethod::Vertical;
    fill.fillAmount = 0;
    // The ring is 130 + 16 = 146 pixels square, so it shows 8 pixels beyond the button on each
    // side.
    kv::GameObject& ready = ui::node(e, {.parent = &t, .name = "Ready", .size = size + glm::vec2(16)});
    ui::image(ready, {1.0f, 0.86f, 0.2f, 0.5f});
    ready.addComponent<kv::PulseAnimation>().amplitude = 0.06f;
    ready.setSiblingIndex(1);  // behind the caption and the gauge
    // Starts hidden, to match the empty gauge and the charge count of 0.
    ready.setActive(false);
    kv::GameObject& bolt = ui::node(e, {.parent = &t, .name = "Bolt", .size = {26, 64}, .offset = {0, 10}});
    ui::image(bolt, {1.0f, 0.9f, 0.3f, 1.0f});
    auto& charges = ui::label(e, {.parent = &t, .name = "Charges", .text = "0", .fontSize = 26, .anchor = {1, 1},
                                  .size = {40, 36}, .offset = {-22, -20}, .color = ui::kAccent});
    keyHint(e, t, "Q", size);
    auto& owned = t.addComponent<Thunder>();
    owned.boost = charges;
    // These two assignments replace whatever the lists held. Each has a single entry, because only
    // the thunder button has a gauge and a ring.
    motor.countDownUltimateUI = {&fill};
    motor.countDownUltimateUIAnim = {&ready};

    auto& fireball = ui::button(e, {.parent = hud, .name = "UltimateFireball", .caption = "FIRE\nBALL", .fontSize = 20,
                                    .anchor = {1, 0}, .size = {90, 90}, .offset = {-250, 300},
                                    .color = {0.7f, 0.3f, 0.1f, 0.85f}, .onClick = KORVANE_BIND(motor, fireBallUltimate)});
    auto& moonbeam = ui::button(e, {.parent = hud, .name = "UltimateMoonbeam", .caption = "MOON", .fontSize = 20,
                                    .anchor = {1, 0}, .size = {90, 90}, .offset = {-350, 300},
                                    .color = {0.3f, 0.4f, 0.75f, 0.85f}, .onClick = KORVANE_BIND(motor, moonbeamUltimate)});
    // The order is thunder, fireball, moonbeam; append a new ultimate at the end so that the
    // existing positions keep their meaning. None of the three is hidden here, so choosing which
    // to show is left to whoever uses the list.
    motor.unltimateButtons = {&t, &fireball.gameObject(), &moonbeam.gameObject()};
}

// The stored boosts: each button shows what is owned and can be pressed only while there is one.
template <class Owned>
void boostButton(kv::Engine& e, kv::GameObject* parent, const char* name, const char* caption, const char* key,
                 kv::Key shortcut, glm::vec2 offset, glm::vec4 color, ClickBinding onClick) {
    const glm::vec2 size{140, 76};  // a thumb's height on the smallest screen
    auto& b = ui::button(e, {.parent = parent, .name = name, .caption = caption, .fontSize = 22, .anchor = {0, 1},
                             .size = size, .offset = offset, .color = color, .onClick = std::move(onClick)});
    kv::GameObject& o = b.gameObject();
    // Child 0 is the caption that ui::button made. The count and the key are added after it, so
    // they don't disturb that position.
    kv::Transform& captionAt = o.child(0)->transform();
    // Moves the caption left of centre to leave room for the count at the right edge. Only x is
    // replaced; y and z keep the values the builder gave them.
    captionAt.setLocalPosition({-14, captionAt.localPosition().y, captionAt.localPosition().z});
    auto& count = ui::label(e, {.parent = &o, .name = "Count", .text = "0", .fontSize = 22, .anchor = {1, 0.5f},
                                .size = {36, 40}, .offset = {-22, 0}, .color = ui::kAccent});
    ui::label(e, {.parent = &o, .name = "Key", .text = key, .fontSize = 16, .anchor = {0, 1}, .size = {24, 20},
                  .offset = {12, -10}, .color = {1, 1, 1, 0.75f}});
    // Owned decides which stored boost the button stands for. A type used here needs a boost
    // member that takes the count label and a shortcut member that takes the key.
    auto& owned = o.addComponent<Owned>();
    owned.boost = count;
    owned.shortcut = shortcut;
}

}  // namespace

void buildCombatHud(kv::Engine& e, GameManager& gm, PlayerMotor& motor, std::vector<kv::Prefab> shots) {
    // Read once and shared by the fire, aim and ultimate controls, which therefore show and hide
    // with the run screen.
    kv::GameObject* hud = gm.gamePlayUi.get();
    buildFireButton(e, hud, std::move(shots));
    buildAimStick(e, hud);
    buildUltimateButtons(e, hud, motor);
    // The boosts hang under their own parent, so they can be hidden together without touching the
    // other controls.
    kv::GameObject* boosts = gm.BuyButton.get();
    // The offsets are 222 - 70 = 152 pixels apart and each button is 140 wide, which leaves a gap
    // of 12. A third boost in the row would go at 374.
    boostButton<Check>(e, boosts, "BoostButton", "BOOST", "E", kv::Key::E, {70, 40}, {1.0f, 0.55f, 0.15f, 0.9f},
                       KORVANE_BIND(motor, Power));
    boostButton<checkwing>(e, boosts, "WingsButton", "WINGS", "R", kv::Key::R, {222, 40}, ui::kCool,
                           KORVANE_BIND(motor, Powerwing));
}

}  // namespace korvane
