/*
 * Builds the robot page of the menu: a stage to drag on, a row of fitted-part markers, three
 * selection cards and three detail panels. buildCharacterPage makes them in that order and stores
 * the cards, the panels and their container in the roster component, which the buttons also call.
 * Cards, panels and texts share one index, 0 to 2, that of roster::kRobots. The child positions
 * listed above card and detail are a contract, so new children belong after the numbered ones.
 */
#include "game/meta/Roster.hpp"
#include "game/meta/RosterTurnPad.hpp"
#include "game/scenes/menu/MenuParts.hpp"
#include "game/state/SceneNames.hpp"

namespace korvane::menu {

namespace {
// Indexed by robot, like kAbout, and written for the first upgrade alone, to go with
// upgradePrice[0]. The names are spelled out here while cards and headings read roster::kRobots,
// so renaming a robot takes a change in both places.
const char* kFirstUpgrade[3] = {"- Upgrade Rade Rodu To level 2\n- Shoulder cannon",
                                "- Upgrade Revi Rozu To level 2\n- Shoulder cannon",
                                "- Upgrade Vaze Dudi To level 2\n- Shoulder cannon"};
const char* kAbout[3] = {"Steady all-rounder", "Fast fire, hot shots", "Heavy hitter"};

template <class F>
std::function<void()> on(SelectCharacter& r, F f) {
    kv::Ref<SelectCharacter> ref = r;
    return [ref, f] {
        if (auto* p = ref.get()) f(*p);
    };
}

// A card: 0 selection marker, 1 portrait, 2 lock icon, then the name; pressing it selects.
kv::GameObject& card(kv::Engine& e, kv::GameObject* parent, int i, SelectCharacter& roster) {
    const std::string name(roster::kRobots[size_t(i)].name);
    // Centres 205 apart with cards 190 wide leave gaps of 15: x is -340, -135 and 70 for i = 0, 1
    // and 2. The click sends the same zero-based i.
    kv::Button& b = button(e, parent, {.name = "Card" + std::to_string(i), .caption = "", .anchor = {0.5f, 0},
                                       .size = {190, 128}, .position = {-340.0f + 205.0f * float(i), 86},
                                       .color = kCard, .onClick = KORVANE_BIND_ARG(roster, selectCharacter, i)});
    kv::GameObject& o = b.gameObject();
    o.child(0)->setActive(false);  // the empty caption
    // The marker is 8 larger than the card each way and the portrait 8 smaller, so with the
    // portrait drawn over it only a rim of accent colour shows. The rim reaches 4 past the card,
    // and with raycastTarget off it takes no pointer there.
    kv::GameObject& marker = ui::node(e, {.parent = &o, .name = "Marker", .anchor = {0.5f, 0.5f}, .size = {198, 136}});
    ui::image(marker, ui::kAccent);
    marker.getComponent<kv::UiRect>()->raycastTarget = false;
    kv::GameObject& portrait = ui::node(e, {.parent = &o, .name = "Portrait", .anchor = {0.5f, 0.5f},
                                            .size = {182, 120}});
    ui::image(portrait, kRobotColour[i]);
    kv::GameObject& lock = ui::node(e, {.parent = &o, .name = "Lock", .anchor = {0.5f, 0.5f}, .size = {182, 40},
                                        .offset = {0, 4}});
    ui::image(lock, {0, 0, 0, 0.7f});
    ui::label(e, {.parent = &lock, .name = "Caption", .text = "LOCKED", .fontSize = kSmallText, .anchor = {0.5f, 0.5f},
                  .size = {182, 40}});
    lock.setActive(false);
    ui::label(e, {.parent = &o, .name = "Name", .text = name, .fontSize = kBodyText, .anchor = {0.5f, 0},
                  .size = {182, 34}, .offset = {0, 22}});
    // The marker must be child 0 and the portrait child 1: the caption moves behind them.
    o.child(0)->setSiblingIndex(3);
    // The children now run marker, portrait, lock, caption, name: index 3 puts the hidden caption
    // just past the lock.
    return o;
}

// A detail panel: 0 lock cover, 1 upgrade panel (0 price, 1 unit, 2 buy, 3 description), then
// the robot's name and line.
kv::GameObject& detail(kv::Engine& e, kv::GameObject* parent, int i, SelectCharacter& roster) {
    const roster::Robot& robot = roster::kRobots[size_t(i)];
    kv::GameObject& d = panel(e, parent, {.name = "Detail" + std::to_string(i), .anchor = {1, 0.5f},
                                          .size = {430, 360}, .position = {-245, 84}});  // between the top bar and the name card
    kv::GameObject& lock = ui::fill(e, &d, "LockCover");
    // Robot 0 has nothing to unlock, so its cover stays empty and is switched off. The object is
    // still made, because the upgrade panel must be child 1 in all three detail panels.
    if (i > 0) {
        ui::label(e, {.parent = &lock, .name = "Locked", .text = "LOCKED", .fontSize = kTitleText,
                      .anchor = {0.5f, 0.5f}, .size = {400, 50}, .offset = {0, 40},
                      .align = kv::TextAlign::MiddleCenter, .color = ui::kBad});
        ui::label(e, {.parent = &lock, .name = "Price", .text = std::to_string(robot.unlockPrice) + " Battery",
                      .fontSize = kBodyText, .anchor = {0.5f, 0.5f}, .size = {400, 36}, .offset = {0, -8},
                      .align = kv::TextAlign::MiddleCenter, .color = ui::kAccent});
        ui::label(e, {.parent = &lock, .name = "Free", .text = "or free at level " + std::to_string(robot.freeAtLevel),
                      .fontSize = kSmallText, .anchor = {0.5f, 0.5f}, .size = {400, 30}, .offset = {0, -44},
                      .align = kv::TextAlign::MiddleCenter, .color = kDim});
        button(e, &lock, {.name = "Unlock", .caption = "UNLOCK", .anchor = {0.5f, 0}, .size = {260, kThumbHeight},
                          .position = {0, 60}, .color = ui::kAccent, .onClick = KORVANE_BIND(roster, buyConfirmation)});
    } else {
        lock.setActive(false);
    }
    kv::GameObject& up = ui::fill(e, &d, "Upgrade");
    // The price box ends at x = 50 (-50 + 100) and the unit begins at 60 (140 - 80). With the
    // number aligned right and the word left, a longer price grows away from the word and the gap
    // stays 10.
    ui::label(e, {.parent = &up, .name = "Price", .text = std::to_string(robot.upgradePrice[0]), .fontSize = kTitleText,
                  .anchor = {0.5f, 0}, .size = {200, 50}, .offset = {-50, 148}, .align = kv::TextAlign::MiddleRight,
                  .color = ui::kAccent});
    ui::label(e, {.parent = &up, .name = "Unit", .text = "Battery", .fontSize = kBodyText, .anchor = {0.5f, 0},
                  .size = {160, 50}, .offset = {140, 146}, .align = kv::TextAlign::MiddleLeft, .color = kDim});
    // This operation counts robots from 1: the three buttons send 1, 2 and 3, whereas the cards
    // send 0, 1 and 2 to selectCharacter.
    button(e, &up, {.name = "Buy", .caption = "UPGRADE", .anchor = {0.5f, 0}, .size = {260, kThumbHeight}, .position = {0, 60},
                    .color = ui::kGood, .onClick = KORVANE_BIND_ARG(roster, UpgradeCharacter, i + 1)});
    kv::Text& text = ui::label(e, {.parent = &up, .name = "Description", .text = kFirstUpgrade[i],
                                   .fontSize = kBodyText, .anchor = {0.5f, 0.5f}, .size = {390, 90},
                                   .offset = {0, 45}});
    text.bold = false;
    up.setActive(false);
    // Made after the cover and the upgrade panel, so the heading leaves children 0 and 1 alone and
    // is drawn over the cover.
    ui::label(e, {.parent = &d, .name = "Name", .text = std::string(robot.name), .fontSize = kTitleText,
                  .anchor = {0.5f, 1}, .size = {400, 50}, .offset = {0, -40}});
    ui::label(e, {.parent = &d, .name = "About", .text = kAbout[i], .fontSize = kSmallText, .anchor = {0.5f, 1},
                  .size = {400, 30}, .offset = {0, -80}, .align = kv::TextAlign::MiddleCenter, .color = kDim});
    return d;
}
}  // namespace

void buildCharacterPage(kv::Engine& e, kv::GameObject& page, MenuComponents& m) {
    kv::GameObject& c = pageContent(page);
    SelectCharacter& roster = m.roster;
    // The stage: a press and drag here turns the robot standing behind it.
    kv::GameObject& stage = ui::node(e, {.parent = &c, .name = "ModelStage", .anchor = {0.5f, 0.5f}, .size = {460, 380},
                                         .offset = {-110, 60}});
    stage.addComponent<RosterTurnPad>().roster = roster;
    ui::label(e, {.parent = &stage, .name = "Hint", .text = "drag to turn", .fontSize = kSmallText, .anchor = {0.5f, 1},
                  .size = {300, 30}, .offset = {0, -16}, .align = kv::TextAlign::MiddleCenter, .color = kDim});

    // The fitted parts: arms, shoulder cannon, heavy arms.
    kv::GameObject& levels = ui::node(e, {.parent = &c, .name = "LevelIndicator", .anchor = {0.5f, 0.5f},
                                          .size = {620, 36}, .offset = {-110, -150}});
    levels.setTag(tags::Level);
    const char* parts[3] = {"ARM GUNS", "SHOULDER CANNON", "HEAVY GUNS"};
    // Centres at -206, 0 and 206 with a width of 200 leave gaps of 6 and take 612 of the row's
    // 620. All three markers start hidden.
    for (int p = 0; p < 3; ++p) {
        kv::GameObject& pip = ui::node(e, {.parent = &levels, .name = parts[p], .anchor = {0.5f, 0.5f},
                                           .size = {200, 36}, .offset = {-206.0f + 206.0f * float(p), 0}});
        ui::image(pip, {ui::kAccent.r, ui::kAccent.g, ui::kAccent.b, 0.85f});
        ui::label(e, {.parent = &pip, .name = "Caption", .text = parts[p], .fontSize = kSmallText,
                      .anchor = {0.5f, 0.5f}, .size = {200, 36}, .offset = {0, 0}, .align = kv::TextAlign::MiddleCenter,
                      .color = {0.1f, 0.1f, 0.12f, 1}})
            .shadow = false;
        pip.setActive(false);
    }

    // Pushed in index order, so a card's place in the list equals the number its click sends. The
    // lists are appended to and not cleared: a second build on the same roster would put robot 0
    // again at index 3.
    for (int i = 0; i < 3; ++i) roster.addedCharacterList.push_back(card(e, &c, i, roster));
    kv::GameObject& details = ui::fill(e, &c, "Details");
    // The container fills the page and lies over the stage and the cards. As a raycast target it
    // would take the drags and presses meant for them.
    details.getComponent<kv::UiRect>()->raycastTarget = false;
    for (int i = 0; i < 3; ++i) roster.characterDetail.push_back(detail(e, &details, i, roster));
    roster.Details = details;
}

}  // namespace korvane::menu
