#include "game/scenes/menu/MenuParts.hpp"
#include "game/state/Keys.hpp"

namespace korvane::menu {

namespace {
using Choice = void (SavingData::*)(int);

// A level button: 0 the pressable face with its background, 1 the icon, 2 the label.
kv::GameObject& levelButton(kv::Engine& e, kv::GameObject* parent, int level, float x, const std::string& operation,
                            Choice choice, SavingData& home, kv::Ref<kv::Text> chosen) {
    kv::GameObject& o = menu::node(e, parent, "Level" + std::to_string(level), {0.5f, 0.5f}, {118, 150}, {x, 30});
    kv::Ref<SavingData> ref = home;
    kv::Button& b = button(e, &o, {.name = "Button", .caption = "", .size = {118, 118}, .position = {0, 16},
                                   .color = {1, 1, 1, 1}, .operation = operation, .action = [ref, choice, chosen] {
                                       if (auto* h = ref.get()) {
                                           (h->*choice)(0);
                                           if (auto* t = chosen.get())
                                               t->text = "Next run starts at level " + std::to_string(get(keys::FIRST_LEVEL));
                                       }
                                   }});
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
    kv::GameObject& p = panel(e, &c, {.name = "LevelPanel", .size = {940, 480}, .position = {110, 10}});
    menu::label(e, &p, "Title", "WHERE DOES THE NEXT RUN START?", kTitleText * 0.8f, {0.5f, 1}, {900, 50}, {0, -40});
    home.lastCheckPoint = menu::label(e, &p, "Checkpoint", "", kBodyText, {0.5f, 1}, {900, 36}, {0, -88},
                                    kv::TextAlign::MiddleCenter, ui::kAccent);
    kv::Text& chosen = menu::label(e, &p, "Chosen", "Next run starts at level " + std::to_string(std::max(1, get(keys::FIRST_LEVEL))),
                                 kSmallText, {0.5f, 0}, {600, 30}, {0, 124}, kv::TextAlign::MiddleCenter, kDim);
    chosen.bold = false;

    struct Entry {
        int level;
        const char* operation;
        Choice choice;
    };
    const Entry entries[7] = {{1, "OpenFirstLevel", &SavingData::OpenFirstLevel},
                              {5, "OpenFiveLevel", &SavingData::OpenFiveLevel},
                              {10, "OpenTenLevel", &SavingData::OpenTenLevel},
                              {15, "OpenFiveteenLevel", &SavingData::OpenFiveteenLevel},
                              {20, "OpenTwentyLevel", &SavingData::OpenTwentyLevel},
                              {25, "OpenTwentyFiveLevel", &SavingData::OpenTwentyFiveLevel},
                              {30, "OpenLastGameLevel", &SavingData::OpenLastGameLevel}};
    for (int i = 0; i < 7; ++i) {
        kv::GameObject& b = levelButton(e, &p, entries[i].level, -390.0f + 130.0f * float(i), entries[i].operation,
                                        entries[i].choice, home, chosen);
        if (i == 0)
            home.buttonsLevel1 = b;
        else
            home.buttonsLevel[size_t(i - 1)] = b;
    }
    kv::Ref<SavingData> ref = home;
    kv::Ref<kv::Text> chosenRef = chosen;
    button(e, &p, {.name = "Continue", .caption = "CONTINUE", .anchor = {0.5f, 0}, .size = {260, 72},
                   .position = {-150, 56}, .color = ui::kGood, .operation = "OpenLastLevel", .action = [ref, chosenRef] {
                       if (auto* h = ref.get()) h->OpenLastLevel(0);
                       if (auto* t = chosenRef.get())
                           t->text = "Next run starts at level " + std::to_string(get(keys::FIRST_LEVEL));
                   }});
    kv::Ref<SavingData> home2 = home;
    button(e, &p, {.name = "Tutorial", .caption = "TUTORIAL", .anchor = {0.5f, 0}, .size = {260, 72},
                   .position = {150, 56}, .color = ui::kAccent, .operation = "OpenTutorial", .action = [home2] {
                       if (auto* h = home2.get()) h->OpenTutorial();
                   }});
    kv::Ref<SettingsMenu> pages = m.pages;
    button(e, &p, {.name = "Close", .caption = "X", .anchor = {1, 1}, .size = {64, 64}, .position = {-40, -40},
                   .color = ui::kBad, .operation = "levelPagelHide", .action = [pages] {
                       if (auto* s = pages.get()) s->levelPagelHide();
                   }});
}

void buildSettingsPanel(kv::Engine& e, kv::GameObject& page, MenuComponents& m) {
    kv::GameObject& c = pageContent(page);
    kv::GameObject& p = panel(e, &c, {.name = "SettingsBox", .size = {760, 440}, .position = {110, 10}});
    menu::label(e, &p, "Title", "SETTINGS", kTitleText, {0.5f, 1}, {700, 50}, {0, -44});
    const char* rows[4] = {"Music volume", "Effects volume", "Graphics quality", "Reset all data"};
    for (int i = 0; i < 4; ++i) {
        menu::label(e, &p, "Row", rows[i], kBodyText, {0.5f, 1}, {320, 40}, {-150, -110.0f - 52.0f * float(i)},
                  kv::TextAlign::MiddleLeft)
            .bold = false;
        menu::label(e, &p, "Soon", "SOON", kSmallText, {0.5f, 1}, {200, 40}, {190, -110.0f - 52.0f * float(i)},
                  kv::TextAlign::MiddleCenter, ui::kAccent);
    }
    kv::Ref<SettingsMenu> pages = m.pages;
    button(e, &p, {.name = "Close", .caption = "CLOSE", .anchor = {0.5f, 0}, .size = {240, 72}, .position = {0, 56},
                   .color = ui::kCool, .operation = "settingsMenuHide", .action = [pages] {
                       if (auto* s = pages.get()) s->settingsMenuHide();
                   }});
}

}  // namespace korvane::menu
