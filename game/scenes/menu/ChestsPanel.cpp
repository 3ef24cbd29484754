/*
 * Builds the reward chest window, a dimmed layer with three cards, and the separate object that
 * carries the chest timers. The first two cards follow one path: the claim button calls the card's
 * own component, which is given a reward dialog, its text and a flourish, and the dialog's button
 * calls the same component to hide it again. The third card just asks the menu's panels to open
 * the crown chest. The two flourishes share one audio source on the layer, and the finished window
 * is left hidden for the panels to show.
 */
#include "game/audio/GameClips.hpp"
#include "game/common/GameMixer.hpp"
#include "game/meta/ChestTimer.hpp"
#include "game/meta/RewardChestUI.hpp"
#include "game/meta/RewardFlourish.hpp"
#include "game/scenes/menu/BackKey.hpp"
#include "game/scenes/menu/MenuParts.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/audio/AudioSource.hpp"

namespace korvane::menu {

namespace {
// A recipe for a one-off sound object: nothing is created until the prefab is cloned. Its source
// keeps the default playOnAwake, where the window's shared source switches it off.
kv::Prefab openingSound() {
    return {"ChestOpened", [](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& o = e.create("ChestOpened");
                auto& s = o.addComponent<kv::AudioSource>();
                s.clip = gameClips().clip(clips::PICKUP);
                s.output = &gameMixer().effects();
                return o;
            }};
}

// A picture that lets the pointer through to the control under it.
void decor(kv::GameObject& o, glm::vec4 color) {
    ui::image(o, color);
    // Takes for granted that the object has a UiRect, as the nodes passed in here do; the pointer
    // is not tested for null.
    o.getComponent<kv::UiRect>()->raycastTarget = false;
}

// A chest drawn in the interface: a body and a lid, gold when it is ready.
kv::GameObject& chestPicture(kv::Engine& e, kv::GameObject* parent, std::string name, bool ready) {
    kv::GameObject& o = ui::node(e, {.parent = parent, .name = std::move(name), .anchor = {0.5f, 0.5f},
                                     .size = {150, 110}, .offset = {0, 0}});
    // The frame has to let the pointer through as well as its parts, since most of these pictures
    // hang on a claim button.
    o.getComponent<kv::UiRect>()->raycastTarget = false;
    const glm::vec4 body = ready ? glm::vec4(0.95f, 0.68f, 0.15f, 1) : glm::vec4(0.36f, 0.3f, 0.26f, 1);
    const glm::vec4 lid = ready ? glm::vec4(1.0f, 0.85f, 0.35f, 1) : glm::vec4(0.46f, 0.39f, 0.33f, 1);
    // The height of 110 is shared without overlap: the body fills 0 to 70 from the bottom and the
    // lid 70 to 110, standing out 5 on each side. The lock spans 41 to 69, just under the seam.
    decor(ui::node(e, {.parent = &o, .name = "Body", .anchor = {0.5f, 0}, .size = {150, 70}, .offset = {0, 35}}), body);
    decor(ui::node(e, {.parent = &o, .name = "Lid", .anchor = {0.5f, 1}, .size = {160, 40}, .offset = {0, -20}}), lid);
    decor(ui::node(e, {.parent = &o, .name = "Lock", .anchor = {0.5f, 0.5f}, .size = {22, 28},
                       .offset = {0, 0}}), ready ? ui::kGood : kCardDark);
    // The pulse goes on the frame, so body, lid and lock move as one; a waiting chest stays still.
    if (ready) o.addComponent<kv::PulseAnimation>().amplitude = 0.05f;
    return o;
}

// Makes the part the three cards have in common and returns the panel for the caller to fill. With
// x at -320, 0 and 320 the 290 wide cards are 30 apart and leave 35 at each end of the 1000 wide
// box.
kv::GameObject& chestCard(kv::Engine& e, kv::GameObject& box, const char* name, const char* title, const char* note,
                          float x) {
    kv::GameObject& c = panel(e, &box, {.name = name, .size = {290, 380}, .position = {x, -30}, .color = kCardDark});
    ui::label(e, {.parent = &c, .name = "Title", .text = title, .fontSize = kBodyText, .anchor = {0.5f, 1},
                  .size = {280, 40}, .offset = {0, -30}});
    ui::label(e, {.parent = &c, .name = "Note", .text = note, .fontSize = kSmallText, .anchor = {0.5f, 1},
                  .size = {280, 30}, .offset = {0, -62}, .align = kv::TextAlign::MiddleCenter,
                  .color = kDim}).bold = false;
    return c;
}

// The caller supplies the source, so several flourishes can play their coin sound through one.
RewardFlourish& flourishOn(kv::GameObject& o, kv::AudioSource& source) {
    auto& f = o.addComponent<RewardFlourish>();
    f.sound = gameClips().clip(clips::COIN);
    f.source = source;
    return f;
}
}  // namespace

// Creates the timers without a parent, so they stay active while the window is hidden.
// buildChestsPanel does not call this; the menu needs both calls.
void makeChestTimers(kv::Engine& e) {
    kv::GameObject& timers = e.create("RewardChest");
    timers.setTag(tags::RewardChest);
    timers.addComponent<RewardChest>();
    timers.addComponent<RewardChestAds>();
}

// Builds the window under root and records it in m.panels. The buttons bind to components in m and
// on the cards, which therefore have to be created before the buttons that call them.
void buildChestsPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m) {
    kv::GameObject& shade = ui::fill(e, root, "ChestsPanel");
    ui::image(shade, {0, 0, 0, 0.6f});
    kv::GameObject& box = panel(e, &shade, {.name = "ChestsBox", .size = {1000, 520}, .position = {0, -20}});
    ui::label(e, {.parent = &box, .name = "Title", .text = "REWARD CHESTS", .fontSize = kTitleText, .anchor = {0.5f, 1},
                  .size = {600, 50}, .offset = {0, -40}});
    auto& sound = shade.addComponent<kv::AudioSource>();
    // Without this the source would start by itself when the window comes up; it is there for the
    // flourishes.
    sound.playOnAwake = false;
    sound.output = &gameMixer().effects();

    // The first chest: its button claims once the countdown has run out.
    kv::GameObject& first = chestCard(e, box, "BatteryChest", "BATTERY CHEST", "50 to 499 Battery", -320);
    auto& one = first.addComponent<RewardChestUI>();
    one.timerText = ui::label(e, {.parent = &first, .name = "Countdown", .text = "", .fontSize = kTitleText,
                                  .anchor = {0.5f, 0}, .size = {280, 50}, .offset = {0, 130},
                                  .align = kv::TextAlign::MiddleCenter, .color = ui::kAccent});
    kv::Button& claim = button(e, &first, {.name = "Claim", .caption = "CLAIM", .anchor = {0.5f, 0}, .size = {220, kThumbHeight},
                                           .position = {0, 60}, .color = ui::kGood,
                                           .onClick = KORVANE_BIND(one, showRewardPanel)});
    // Both pictures sit 150 above the button's centre, the ready chest drawn over the waiting one.
    // Neither is hidden here, and after the caption they are the button's children 1 and 2 in this
    // order.
    chestPicture(e, &claim.gameObject(), "Waiting", false).getComponent<kv::UiRect>()->anchoredPosition = {0, 150};
    chestPicture(e, &claim.gameObject(), "Ready", true).getComponent<kv::UiRect>()->anchoredPosition = {0, 150};
    claim.gameObject().addComponent<kv::Animator>();
    one.ButtonChest = claim.gameObject();
    one.soundOpened = openingSound();

    // The second chest: drawn as ready, it is itself the claim.
    kv::GameObject& second = chestCard(e, box, "BonusChest", "BONUS CHEST", "200 to 399 Battery", 0);
    auto& two = second.addComponent<RewardChestAdsUI>();
    two.timerText = ui::label(e, {.parent = &second, .name = "Countdown", .text = "", .fontSize = kTitleText,
                                  .anchor = {0.5f, 0}, .size = {280, 50}, .offset = {0, 130},
                                  .align = kv::TextAlign::MiddleCenter, .color = ui::kAccent});
    // Hangs on the card and not on the button, so it can still be seen when the button is hidden.
    // Its centre is 200 above the card's bottom edge and the open chest's is 60 + 150 = 210, so
    // the two nearly coincide.
    kv::GameObject& waiting = chestPicture(e, &second, "SimpleChest", false);
    waiting.getComponent<kv::UiRect>()->anchoredPosition = {0, 10};
    kv::Button& ready = button(e, &second, {.name = "AnimatedChest", .caption = "CLAIM", .anchor = {0.5f, 0},
                                            .size = {220, kThumbHeight}, .position = {0, 60}, .color = ui::kGood,
                                            .onClick = KORVANE_BIND(two, showRewardAdsPanel)});
    chestPicture(e, &ready.gameObject(), "Open", true).getComponent<kv::UiRect>()->anchoredPosition = {0, 150};
    // Starts switched off, while the first card's animator is left on.
    ready.gameObject().addComponent<kv::Animator>().enabled = false;
    two.AnimatedChest = ready.gameObject();
    two.SimpleChest = waiting;
    two.soundOpened = openingSound();

    // The crown chest opens over this panel.
    kv::GameObject& crowns = chestCard(e, box, "CrownChestCard", "CROWN CHEST", "three crowns, nine chests", 320);
    decor(ui::node(e, {.parent = &crowns, .name = "Crown", .anchor = {0.5f, 0.5f}, .size = {90, 60},
                       .offset = {0, 20}}), ui::kAccent);
    button(e, &crowns, {.name = "OpenCrownChest", .caption = "OPEN", .anchor = {0.5f, 0}, .size = {220, kThumbHeight},
                        .position = {0, 60}, .color = ui::kCool, .onClick = KORVANE_BIND(m.panels, openCrownChest)});
    // Registers the X button as this layer's way back, so Escape runs closeChests through the same
    // click when the window is the topmost layer.
    backOn(shade, &button(e, &box, {.name = "Close", .caption = "X", .anchor = {1, 1}, .size = {kThumbHeight, kThumbHeight},
                                    .position = {-46, -46}, .color = ui::kBad,
                                    .onClick = KORVANE_BIND(m.panels, closeChests)}));

    // A child of the shade made after the box, so it is drawn over the cards and disappears with
    // the window. The empty second caption and callback leave it with one meaningful answer.
    kv::GameObject& paid = dialog(e, &shade, {.name = "ChestReward", .first = "GREAT!", .second = "",
                                              .firstClick = KORVANE_BIND(one, hideRewardPanel), .secondClick = {}});
    one.UIUnlockedChestPanel = paid;
    one.rewardText = dialogText(paid);
    // The flourish goes on the dialog's first child, so the rest of the dialog is not part of the
    // object it sits on.
    one.rewarded = flourishOn(*paid.child(0), sound);
    // The second chest has its own dialog because text, flourish and closing method belong to one
    // component each; shared ones would be overwritten by the other chest.
    kv::GameObject& paidAds = dialog(e, &shade, {.name = "BonusChestReward", .first = "GREAT!", .second = "",
                                                 .firstClick = KORVANE_BIND(two, hideRewarAdsdPanel), .secondClick = {}});
    two.UIUnlockedChestAdsPanel = paidAds;
    two.rewardText = dialogText(paidAds);
    two.rewarded = flourishOn(*paidAds.child(0), sound);

    m.panels.chestsPanel = shade;
    // Hidden last, once the whole tree is in place; closing and reopening reuse it.
    shade.setActive(false);
}

}  // namespace korvane::menu
