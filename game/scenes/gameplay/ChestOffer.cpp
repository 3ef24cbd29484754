/*
 * Builds the chest card beside the given panel and wires its parts into one component on the card.
 * That component receives the body, the lid, the picture, the prize text, and the pair of open
 * button and prize. The button calls back into the same component, so it is created first and its
 * fields are filled as the parts appear. The card is returned inactive, and the caller has to show
 * it.
 */
#include "game/scenes/gameplay/ChestOffer.hpp"

#include "game/audio/GameClips.hpp"
#include "game/common/GameMixer.hpp"
#include "game/meta/Rendom.hpp"
#include "game/meta/RewardFlourish.hpp"
#include "game/scenes/UiKit.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/audio/AudioSource.hpp"

namespace korvane {

kv::GameObject& buildChestOffer(kv::Engine& e, kv::GameObject& over) {
    // The anchor is the middle of the panel's right edge. Half the width is 120, so at offset 140
    // the card spans 20 to 260 beyond that edge and never overlaps the panel.
    kv::GameObject& card = ui::node(e, {.parent = &over, .name = "Chest", .anchor = {1, 0.5f}, .size = {240, 300},
                                        .offset = {140, 0}});
    ui::image(card, ui::kPanel);
    auto& chest = card.addComponent<Rendom>();
    chest.Spriter = {glm::vec4{0.98f, 0.55f, 0.15f, 1}, glm::vec4{0.7f, 0.5f, 1.0f, 1}, ui::kAccent};
    ui::label(e, {.parent = &card, .name = "Title", .text = "REWARD CHEST", .fontSize = 26, .anchor = {0.5f, 1},
                  .size = {230, 40}, .offset = {0, -30}, .color = ui::kAccent});
    ui::label(e, {.parent = &card, .name = "Why", .text = "for three diamonds", .fontSize = 22, .anchor = {0.5f, 1},
                  .size = {230, 30}, .offset = {0, -60}});

    // The chest: its body breathes and its lid swells once it opens.
    kv::GameObject& body = ui::node(e, {.parent = &card, .name = "Body", .anchor = {0.5f, 0.5f}, .size = {120, 70},
                                        .offset = {0, 0}});
    ui::image(body, {0.95f, 0.68f, 0.15f, 1});
    auto& breathe = body.addComponent<kv::PulseAnimation>();
    breathe.amplitude = 0.06f;
    // Added switched off, so the body keeps still until something enables the pulse.
    breathe.enabled = false;
    kv::GameObject& lid = ui::node(e, {.parent = &card, .name = "Lid", .anchor = {0.5f, 0.5f}, .size = {130, 30},
                                       .offset = {0, 50}});
    ui::image(lid, {1.0f, 0.85f, 0.35f, 1});
    auto& sound = card.addComponent<kv::AudioSource>();
    // The source must stay silent when the card is shown; the coin clip belongs to the lid's
    // flourish, which is given this source.
    sound.playOnAwake = false;
    sound.output = &gameMixer().effects();
    auto& swell = lid.addComponent<RewardFlourish>();
    swell.sound = gameClips().clip(clips::COIN);
    swell.source = sound;
    chest.Animatior = body;
    chest.Animatior1 = lid;

    kv::Button& openIt = ui::button(e, {.parent = &card, .name = "Open", .caption = "OPEN", .fontSize = 28,
                                        .anchor = {0.5f, 0}, .size = {180, 76}, .offset = {0, 50}, .color = ui::kGood,
                                        .onClick = KORVANE_BIND(chest, OpenChest)});
    // The prize takes the place of the open button: from the card's foot the button covers 12 to
    // 88 and the prize 15 to 105. They would overlap if both were shown, so the prize starts
    // hidden.
    kv::GameObject& prize = ui::node(e, {.parent = &card, .name = "Prize", .anchor = {0.5f, 0}, .size = {230, 90},
                                         .offset = {0, 60}});
    kv::GameObject& picture = ui::node(e, {.parent = &prize, .name = "Picture", .anchor = {0.5f, 1}, .size = {40, 40},
                                           .offset = {0, -20}});
    ui::image(picture, ui::kAccent);
    chest.ImageAni = picture;
    kv::Text& said = ui::label(e, {.parent = &prize, .name = "Text", .text = "", .fontSize = 24, .anchor = {0.5f, 0},
                                   .size = {230, 40}, .offset = {0, 20}});
    chest.text = said.gameObject();
    prize.setActive(false);
    // Entry 0 is the open button and entry 1 the prize, so the order matters to code that picks
    // them by index.
    chest.Button = {openIt.gameObject(), prize};
    card.setActive(false);
    return card;
}

}  // namespace korvane
