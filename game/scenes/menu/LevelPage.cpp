#include "game/scenes/menu/MenuParts.hpp"
#include "game/state/Keys.hpp"

namespace korvane::menu {

namespace {
// A level button: 0 the pressable face with its background, 1 the icon, 2 the label.
kv::GameObject& levelButton(kv::Engine& e, kv::GameObject* parent, int level, float x, ClickBinding choice) {
    kv::GameObject& o = menu::node(e, parent, "Level" + std::to_string(level), {0.5f, 0.5f}, {118, 150}, {x, 20});
    kv::Button& b = button(e, &o, {.name = "Button", .caption = "", .size = {118, 118}, .position = {0, 16},
                                   .color = {1, 1, 1, 1}, .onClick = std::move(choice)});
    // A white frame round a dark face: the frame, icon and label carry the reached or locked look.
    kv::GameObject& face = menu::node(e, &b.gameObject(), "Face", {0.5f, 0.5f}, {108, 108});
    ui::image(face, kCardDark);
    face.getComponent<kv::UiRect>()->raycastTarget = false;
    face.setSiblingIndex(0);
    menu::label(e, &face, "Number", std::to_string(level), 44, {0.5f, 0.5f}, {108, 70}, {0, -8});
    kv::GameObject& icon = menu::node(e, &o, "Icon", {0.5f, 0.5f}, {40, 10}, {0, 52});
    ui::image(icon, {1, 1, 1, 1});
    menu::label(e, &o, "Label", level == 30 ? "LAST GAME" : "LEVEL", kSmallText, {0.5f, 0}, {140, 30}, {0, 12});
    return o;
}
}  // namespace

void buildLevelPage(kv::Engine& e, kv::GameObject& page, MenuComponents& m) {
    kv::GameObject& c = pageContent(page);
    SavingData& home = m.home;
    // Above the play button's corner, so the next run can be started with the page open.
    kv::GameObject& p = panel(e, &c, {.name = "LevelPanel", .size = {940, 400}, .position = {110, 78}});
    menu::label(e, &p, "Title", "WHERE DOES THE NEXT RUN START?", kTitleText * 0.8f, {0.5f, 1}, {900, 50}, {0, -40});
    home.lastCheckPoint = menu::label(e, &p, "Checkpoint", "", kBodyText, {0.5f, 1}, {900, 36}, {0, -88},
                                      kv::TextAlign::MiddleCenter, ui::kAccent);
    kv::Text& next = menu::label(e, &p, "NextRun", "", kSmallText, {0.5f, 0}, {600, 30}, {0, 106},
                                 kv::TextAlign::MiddleCenter, kDim);
    next.bold = false;
    home.nextRunText = next;

    ClickBinding choices[7] = {KORVANE_BIND_ARG(home, OpenFirstLevel, 0),    KORVANE_BIND_ARG(home, OpenFiveLevel, 0),
                               KORVANE_BIND_ARG(home, OpenTenLevel, 0),      KORVANE_BIND_ARG(home, OpenFiveteenLevel, 0),
                               KORVANE_BIND_ARG(home, OpenTwentyLevel, 0),   KORVANE_BIND_ARG(home, OpenTwentyFiveLevel, 0),
                               KORVANE_BIND_ARG(home, OpenLastGameLevel, 0)};
    const int levels[7] = {1, 5, 10, 15, 20, 25, 30};
    for (int i = 0; i < 7; ++i) {
        kv::GameObject& b = levelButton(e, &p, levels[i], -390.0f + 130.0f * float(i), std::move(choices[i]));
        if (i == 0)
            home.buttonsLevel1 = b;
        else
            home.buttonsLevel[size_t(i - 1)] = b;
    }
    button(e, &p, {.name = "Continue", .caption = "CONTINUE", .anchor = {0.5f, 0}, .size = {260, 64},
                   .position = {-150, 48}, .color = ui::kGood, .onClick = KORVANE_BIND_ARG(home, OpenLastLevel, 0)});
    button(e, &p, {.name = "Tutorial", .caption = "TUTORIAL", .anchor = {0.5f, 0}, .size = {260, 64},
                   .position = {150, 48}, .color = ui::kAccent, .onClick = KORVANE_BIND(home, OpenTutorial)});
    button(e, &p, {.name = "Close", .caption = "X", .anchor = {1, 1}, .size = {64, 64}, .position = {-40, -40},
                   .color = ui::kBad, .onClick = KORVANE_BIND(m.pages, levelPagelHide)});
}

}  // namespace korvane::menu
