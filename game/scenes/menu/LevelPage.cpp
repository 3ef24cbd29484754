/*
 * Builds the page where the player picks the level the next run starts from: seven level buttons,
 * a continue and a tutorial button, and a close button. The clicks go to the SavingData in m.home,
 * apart from the close button's, which goes to m.pages. The labels and level buttons are stored in
 * m.home as well, so it can change their text and look afterwards.
 */
#include "game/scenes/menu/BackKey.hpp"
#include "game/scenes/menu/MenuParts.hpp"
#include "game/state/Keys.hpp"

namespace korvane::menu {

namespace {
// A level button: 0 the pressable face with its background, 1 the icon, 2 the label.
kv::GameObject& levelButton(kv::Engine& e, kv::GameObject* parent, int level, float x, ClickBinding choice) {
    // The child order described above comes from the order of creation below: button, icon, label.
    // Inserting a child between them would shift the indices.
    kv::GameObject& o = ui::node(e, {.parent = parent, .name = "Level" + std::to_string(level), .anchor = {0.5f, 0.5f},
                                     .size = {118, 150}, .offset = {x, 20}});
    kv::Button& b = button(e, &o, {.name = "Button", .caption = "", .size = {118, 118}, .position = {0, 16},
                                   .color = {1, 1, 1, 1}, .onClick = std::move(choice)});
    // A white frame round a dark face: the frame, icon and label carry the reached or locked look.
    kv::GameObject& face = ui::node(e, {.parent = &b.gameObject(), .name = "Face", .anchor = {0.5f, 0.5f},
                                        .size = {108, 108}});
    // The face is 108 wide on a white button of 118, which leaves a frame of 5 on each side. It
    // takes no presses, so they reach the button behind it.
    ui::image(face, kCardDark);
    face.getComponent<kv::UiRect>()->raycastTarget = false;
    // button() has already made an empty caption as child 0. This moves the face in front of it in
    // the order, so the button's child 0 is now the face and not the caption.
    face.setSiblingIndex(0);
    ui::label(e, {.parent = &face, .name = "Number", .text = std::to_string(level), .fontSize = 44,
                  .anchor = {0.5f, 0.5f}, .size = {108, 70}, .offset = {0, -8}});
    kv::GameObject& icon = ui::node(e, {.parent = &o, .name = "Icon", .anchor = {0.5f, 0.5f}, .size = {40, 10},
                                        .offset = {0, 52}});
    ui::image(icon, {1, 1, 1, 1});
    ui::label(e, {.parent = &o, .name = "Label", .text = level == 30 ? "LAST GAME" : "LEVEL", .fontSize = kSmallText,
                  .anchor = {0.5f, 0}, .size = {140, 30}, .offset = {0, 12}});
    return o;
}
}  // namespace

void buildLevelPage(kv::Engine& e, kv::GameObject& page, MenuComponents& m) {
    kv::GameObject& c = pageContent(page);
    SavingData& home = m.home;
    // Above the play button's corner, so the next run can be started with the page open.
    kv::GameObject& p = panel(e, &c, {.name = "LevelPanel", .size = {940, 400}, .position = {110, 78}});
    ui::label(e, {.parent = &p, .name = "Title", .text = "WHERE DOES THE NEXT RUN START?",
                  .fontSize = kTitleText * 0.8f, .anchor = {0.5f, 1}, .size = {900, 50}, .offset = {0, -40}});
    home.lastCheckPoint = ui::label(e, {.parent = &p, .name = "Checkpoint", .text = "", .fontSize = kBodyText,
                                        .anchor = {0.5f, 1}, .size = {900, 36}, .offset = {0, -88},
                                        .align = kv::TextAlign::MiddleCenter, .color = ui::kAccent});
    kv::Text& next = ui::label(e, {.parent = &p, .name = "NextRun", .text = "", .fontSize = kSmallText,
                                   .anchor = {0.5f, 0}, .size = {600, 30}, .offset = {0, 116},
                                   .align = kv::TextAlign::MiddleCenter, .color = kDim});
    next.bold = false;
    home.nextRunText = next;

    // The level is told by the method, not by the argument, which is 0 throughout. bindWith
    // appends it to the name, giving for example OpenFiveLevel:0. This list and levels run in
    // parallel, so entry i of both must mean the same level.
    ClickBinding choices[7] = {KORVANE_BIND_ARG(home, OpenFirstLevel, 0),    KORVANE_BIND_ARG(home, OpenFiveLevel, 0),
                               KORVANE_BIND_ARG(home, OpenTenLevel, 0),      KORVANE_BIND_ARG(home, OpenFiveteenLevel, 0),
                               KORVANE_BIND_ARG(home, OpenTwentyLevel, 0),   KORVANE_BIND_ARG(home, OpenTwentyFiveLevel, 0),
                               KORVANE_BIND_ARG(home, OpenLastGameLevel, 0)};
    const int levels[7] = {1, 5, 10, 15, 20, 25, 30};
    for (int i = 0; i < 7; ++i) {
        // Centres run from -390 to 390 in steps of 130, leaving 12 between buttons 118 wide.
        kv::GameObject& b = levelButton(e, &p, levels[i], -390.0f + 130.0f * float(i), std::move(choices[i]));
        if (i == 0)
            home.buttonsLevel1 = b;
        else
            home.buttonsLevel[size_t(i - 1)] = b;
    }
    button(e, &p, {.name = "Continue", .caption = "CONTINUE", .anchor = {0.5f, 0}, .size = {260, kThumbHeight},
                   .position = {-150, 56}, .color = ui::kGood, .onClick = KORVANE_BIND_ARG(home, OpenLastLevel, 0)});
    button(e, &p, {.name = "Tutorial", .caption = "TUTORIAL", .anchor = {0.5f, 0}, .size = {260, kThumbHeight},
                   .position = {150, 56}, .color = ui::kAccent, .onClick = KORVANE_BIND(home, OpenTutorial)});
    // Registered on the content, the object that page() switches off when the page is out, and not
    // on the page itself.
    backOn(c, &button(e, &p, {.name = "Close", .caption = "X", .anchor = {1, 1}, .size = {kThumbHeight, kThumbHeight},
                                 .position = {-46, -46}, .color = ui::kBad,
                                 .onClick = KORVANE_BIND(m.pages, levelPagelHide)}));
}

}  // namespace korvane::menu
