/*
 * Builds the crown chest window: a row of crowns, a grid of chests to open and a pop-up for a
 * sticker that is found. One PowerPlayScript on the window's root receives the presses on chests,
 * refill button and pop-up, and is given the nodes it needs to show the result. The Close button
 * goes to the menu's panels instead, and Escape is tied to that button. Several nodes are reached
 * by child index, so the order in which they are created matters.
 */
#include "game/audio/GameClips.hpp"
#include "game/common/GameMixer.hpp"
#include "game/meta/PowerPlayScript.hpp"
#include "game/scenes/menu/BackKey.hpp"
#include "game/scenes/menu/MenuParts.hpp"
#include "platform/audio/AudioSource.hpp"

namespace korvane::menu {

namespace {
// Nine stickers, nine colours.
constexpr std::array<glm::vec4, PowerPlayScript::kStickers> kStickerLooks = {{
    {0.95f, 0.3f, 0.3f, 1}, {0.98f, 0.6f, 0.2f, 1}, {0.98f, 0.88f, 0.25f, 1}, {0.45f, 0.85f, 0.35f, 1},
    {0.25f, 0.8f, 0.75f, 1}, {0.3f, 0.6f, 0.98f, 1}, {0.55f, 0.4f, 0.95f, 1}, {0.9f, 0.4f, 0.8f, 1},
    {0.95f, 0.95f, 0.95f, 1},
}};

// Makes a plain coloured rectangle centred at the given offset in its parent. It ignores the
// pointer, so a press on a chest's lid or lock still reaches the button beneath.
kv::GameObject& decor(kv::Engine& e, kv::GameObject* parent, std::string name, glm::vec2 size, glm::vec2 at,
                      glm::vec4 color) {
    kv::GameObject& o = ui::node(e, {.parent = parent, .name = std::move(name), .anchor = {0.5f, 0.5f}, .size = size,
                                     .offset = at});
    ui::image(o, color);
    o.getComponent<kv::UiRect>()->raycastTarget = false;
    return o;
}

// One chest of the grid, its children in CrownChestSlot order.
void crownChest(kv::Engine& e, kv::GameObject& grid, PowerPlayScript& play, int k) {
    // Row by row from the top left: k = 5 is column 2, row 1, at (190, 0), and k = 7 is column 1,
    // row 2, at (0, -95). The 170 by 84 cells are left 20 apart across and 11 down.
    const glm::vec2 at{-190.0f + 190.0f * float(k % 3), 95.0f - 95.0f * float(k / 3)};
    kv::GameObject& c = ui::node(e, {.parent = &grid, .name = "Chest" + std::to_string(k), .anchor = {0.5f, 0.5f},
                                     .size = {170, 84}, .offset = at});
    c.getComponent<kv::UiRect>()->raycastTarget = false;
    // The chest's number is bound into the click, so one method serves the whole grid.
    kv::Button& closed = button(e, &c, {.name = "Closed", .caption = "", .size = {170, 84}, .color = {0.42f, 0.3f, 0.2f, 1},
                                        .onClick = KORVANE_BIND_ARG(play, ActionOnSelectedChest, k)});
    // The lid is 26 high and centred at 29, so its top edge meets the chest's at 42; the lock
    // rises to 17 and just overlaps the lid's lower edge at 16.
    decor(e, &closed.gameObject(), "Lid", {170, 26}, {0, 29}, {0.6f, 0.44f, 0.26f, 1});
    decor(e, &closed.gameObject(), "Lock", {20, 26}, {0, 4}, ui::kAccent);
    // The same size as the closed chest and drawn after it, so the contents cover it when shown.
    kv::GameObject& contents = panel(e, &c, {.name = "Contents", .size = {170, 84}, .color = kCardDark});
    decor(e, &contents, "BatteryPicture", {18, 34}, {-40, 0}, ui::kAccent);
    ui::label(e, {.parent = &contents, .name = "Amount", .text = "+0", .fontSize = kTitleText, .anchor = {0.5f, 0.5f},
                  .size = {110, 60}, .offset = {20, 0}, .align = kv::TextAlign::MiddleCenter, .color = ui::kAccent});
    // The sticker lies in the middle, across the space of the battery picture and the amount, so a
    // chest can present one or the other but not both legibly. White is a starting colour; the
    // sticker colours are in play.stickerPictures.
    decor(e, &contents, "Sticker", {64, 64}, {0, 0}, {1, 1, 1, 1});
    contents.setActive(false);
}
}  // namespace

// Builds the window under root and leaves it hidden, with its node recorded in m.panels.
void buildCrownPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m) {
    kv::GameObject& shade = ui::fill(e, root, "CrownPanel");
    ui::image(shade, {0, 0, 0, 0.6f});
    // Added before the rest because the crowns below read a colour from it and the buttons bind to
    // it.
    auto& play = shade.addComponent<PowerPlayScript>();
    // The array takes its length from kStickers, so a change to that count also calls for a
    // matching list of colours.
    play.stickerPictures = kStickerLooks;
    kv::GameObject& box = panel(e, &shade, {.name = "CrownBox", .size = {1000, 560}, .position = {0, -20}});
    ui::label(e, {.parent = &box, .name = "Title", .text = "CROWN CHEST", .fontSize = kTitleText, .anchor = {0.5f, 1},
                  .size = {600, 50}, .offset = {0, -38}});
    ui::label(e, {.parent = &box, .name = "Hint", .text = "A crown opens a chest. One of them holds a sticker.",
                  .fontSize = kSmallText, .anchor = {0.5f, 1}, .size = {700, 30}, .offset = {0, -76},
                  .align = kv::TextAlign::MiddleCenter, .color = kDim})
        .bold = false;

    kv::GameObject& crowns = ui::node(e, {.parent = &box, .name = "Crowns", .anchor = {0.5f, 1}, .size = {260, 50},
                                          .offset = {0, -118}});
    // The offsets -84, 0 and 84 centre a row of three; another number of crowns would sit off
    // centre unless the start and step change too.
    for (int i = 0; i < PowerPlayScript::kCrowns; ++i) {
        kv::GameObject& crown = ui::node(e, {.parent = &crowns, .name = "Crown" + std::to_string(i),
                                             .anchor = {0.5f, 0.5f}, .size = {64, 40},
                                             .offset = {-84.0f + 84.0f * float(i), 0}});
        ui::image(crown, play.Crownopen);
    }
    play.Crown = crowns;
    // Shown when no crown is left: its first child is always hidden then.
    kv::GameObject& none = ui::node(e, {.parent = &box, .name = "NoCrowns", .anchor = {0.5f, 1}, .size = {700, 50},
                                        .offset = {0, -118}});
    // An empty label that takes up child 0, so hiding the first child costs neither the message
    // nor the refill button.
    ui::label(e, {.parent = &none, .name = "Spare", .text = "", .fontSize = kSmallText, .anchor = {0.5f, 0.5f},
                  .size = {10, 10}});
    ui::label(e, {.parent = &none, .name = "Text", .text = "No crowns left", .fontSize = kBodyText,
                  .anchor = {0.5f, 0.5f}, .size = {300, 50}, .offset = {-120, 0}, .align = kv::TextAlign::MiddleCenter,
                  .color = kDim});
    // Message and button share the row: the text ends at x = 30 and the button starts at x = 40.
    // The row has the crowns' own offset of -118 and takes their place.
    button(e, &none, {.name = "Refill", .caption = "3 MORE CROWNS", .anchor = {0.5f, 0.5f}, .size = {260, kThumbHeight},
                      .position = {170, 0}, .color = ui::kAccent, .onClick = KORVANE_BIND(play, GetCrownButtonClick),
                      .fontSize = 24});
    none.setActive(false);
    play.WhenCrownnotOpen = none;

    kv::GameObject& grid = ui::node(e, {.parent = &box, .name = "ChestGrid", .anchor = {0.5f, 0.5f}, .size = {600, 300},
                                        .offset = {0, -60}});
    grid.getComponent<kv::UiRect>()->raycastTarget = false;
    // The source sits on the grid because the grid is what the script receives, not the source
    // itself.
    auto& sound = grid.addComponent<kv::AudioSource>();
    sound.clip = gameClips().clip(clips::PICKUP);
    sound.playOnAwake = false;
    sound.output = &gameMixer().effects();
    // kStickers also sets the number of chests. Creation order makes the grid's child k the chest
    // whose click sends k, and the grid has room for three rows; a tenth chest would fall below
    // it.
    for (int k = 0; k < PowerPlayScript::kStickers; ++k) crownChest(e, grid, play, k);
    play.chestGrid = grid;
    backOn(shade, &button(e, &box, {.name = "Close", .caption = "X", .anchor = {1, 1}, .size = {kThumbHeight, kThumbHeight},
                                    .position = {-46, -46}, .color = ui::kBad,
                                    .onClick = KORVANE_BIND(m.panels, closeCrownChest)}));

    kv::GameObject& popUp = dialog(e, &shade, {.name = "StickerPanel", .first = "KEEP", .second = "WEAR IT",
                                               .firstClick = KORVANE_BIND(play, CollectButtonClick),
                                               .secondClick = KORVANE_BIND(play, ActiveButtonClick)});
    // dialogText may give null, in which case the pop-up keeps the text it was made with.
    if (kv::Text* t = dialogText(popUp)) t->text = "A new sticker for your collection!";
    play.PopUpPanel = popUp;
    // The dialog's buttons are children 1 and 2 in the order first, second, so KEEP is
    // CollectButton and WEAR IT is ActiveButton.
    play.CollectButton = popUp.child(1);
    play.ActiveButton = popUp.child(2);
    popUp.setActive(false);

    m.panels.crownPanel = shade;
    shade.setActive(false);
}

}  // namespace korvane::menu
