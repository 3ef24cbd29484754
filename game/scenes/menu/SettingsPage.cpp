#include "game/meta/ComunityAW.hpp"
#include "game/scenes/menu/BackKey.hpp"
#include "game/scenes/menu/MenuParts.hpp"
#include "platform/audio/Decibels.hpp"
#include "platform/render/QualitySettings.hpp"

namespace korvane::menu {

namespace {
struct SettingsTuning {
    // The sliders speak the mixer's decibels: the floor is silence, 0 dB the clips as made.
    float quietest = kv::silentDecibels, loudest = 0;
    std::string privacyAddress = "https://korvane.org/privacy";
    std::string communityAddress = "https://korvane.org/community";
};

IntBinding chooseQuality(SettingsMenu& s) {
    ClickBinding b = KORVANE_BIND(s, setGraphicQuality);
    return {b.name, [call = b.call](int) { call(); }};
}

// The page is laid out in two columns, sound on the left and the screen on the right, each row a
// caption over a control a thumb's height tall: four rows stacked would not fit under the top bar
// of a small screen at that height.
constexpr float kColumn = 440, kColumnX = 240;  // a column's width, and its centre either side
constexpr float kCaptionHeight = 36, kRowHeight = kCaptionHeight + 8 + kThumbHeight + 20;
constexpr float kFirstRow = -92;  // top of the first row's caption, from the top of the box

// A row's caption above its control; returns the y of the control's centre.
float row(kv::Engine& e, kv::GameObject& box, const char* caption, float column, int index) {
    const float top = kFirstRow - kRowHeight * float(index);
    ui::label(e, {.parent = &box, .name = "Row", .text = caption, .fontSize = kBodyText, .anchor = {0.5f, 1},
                  .size = {kColumn, kCaptionHeight}, .offset = {column, top - kCaptionHeight / 2},
                  .align = kv::TextAlign::MiddleLeft}).bold = false;
    return top - kCaptionHeight - 8 - kThumbHeight / 2;
}

// A volume slider on a panel of its own: the menu takes the slider from the panel when it starts.
kv::GameObject& volumeRow(kv::Engine& e, kv::GameObject& box, const char* name, glm::vec2 at, const SettingsTuning& t,
                          FloatBinding onChange) {
    kv::GameObject& holder = ui::node(e, {.parent = &box, .name = std::string(name) + "Panel", .anchor = {0.5f, 1},
                                          .size = {kColumn, kThumbHeight}, .offset = at});
    kv::Slider& s = ui::slider(e, {.parent = &holder, .name = name, .anchor = {0.5f, 0.5f}, .size = {kColumn, kThumbHeight},
                                   .minValue = t.quietest, .maxValue = t.loudest, .value = 0,
                                   .onValueChanged = std::move(onChange)});
    s.trackThickness = 30;
    s.handleSize = 28;
    s.fillColor = ui::kAccent;
    return holder;
}

void buildCommunity(kv::Engine& e, kv::GameObject& parent, kv::GameObject& box, const SettingsTuning& t) {
    kv::GameObject& host = ui::node(e, {.parent = &parent, .name = "Community", .anchor = {0.5f, 0.5f},
                                        .size = {0, 0}});
    auto& community = host.addComponent<ComunityAW>();
    community.PRIVACY_URL = t.privacyAddress;
    community.DISCORD_COMUNITY_URL = t.communityAddress;
    kv::GameObject& panel = dialog(e, &parent, {.name = "CommunityPanel", .first = "PRIVACY", .second = "COMMUNITY",
                                                .firstClick = KORVANE_BIND(community, buttonPrivacy),
                                                .secondClick = KORVANE_BIND(community, buttonDiscord)});
    if (kv::Text* text = dialogText(panel)) text->text = "Meet other runners, or read how Korvane treats your data.";
    backOn(panel, &button(e, &panel, {.name = "Back", .caption = "X", .anchor = {0.5f, 0.5f},
                                      .size = {kThumbHeight, kThumbHeight}, .position = {314, 124}, .color = ui::kBad,
                                      .onClick = KORVANE_BIND(community, BackButton)}));
    community.PanelComunity = panel;
    button(e, &box, {.name = "CommunityButton", .caption = "COMMUNITY", .anchor = {0.5f, 0}, .size = {260, kThumbHeight},
                     .position = {kColumnX + (kColumn - 260) / 2, 160}, .color = ui::kCool,
                     .onClick = KORVANE_BIND(community, OpenPanelComunity), .fontSize = 24});
}
}  // namespace

void buildSettingsPanel(kv::Engine& e, kv::GameObject& page, MenuComponents& m) {
    const SettingsTuning tune;
    SettingsMenu& s = m.pages;
    kv::GameObject& c = pageContent(page);
    // Centred in the room under the menu's top bar.
    kv::GameObject& box = panel(e, &c, {.name = "SettingsBox", .size = {1000, 580}, .position = {0, -44}});
    ui::label(e, {.parent = &box, .name = "Title", .text = "SETTINGS", .fontSize = kTitleText, .anchor = {0.5f, 1},
                  .size = {700, 50}, .offset = {0, -50}});
    const float left = -kColumnX, right = kColumnX;

    const float music = row(e, box, "Music volume", left, 0);
    s.musicSliderPanel = volumeRow(e, box, "MusicVolume", {left, music}, tune, KORVANE_BIND(s, SetVolume));
    const float effects = row(e, box, "Effects volume", left, 1);
    s.effectSliderPanel = volumeRow(e, box, "EffectsVolume", {left, effects}, tune, KORVANE_BIND(s, SetVolumeEffect));

    const float quality = row(e, box, "Graphics quality", right, 0);
    s.dropdown = ui::dropdown(e, {.parent = &box, .name = "Quality", .options = kv::QualitySettings::names(),
                                  .fontSize = 26, .anchor = {0.5f, 1}, .size = {kColumn, kThumbHeight},
                                  .offset = {right, quality}, .onValueChanged = chooseQuality(s)});
    const float flashingRow = row(e, box, "Reduced flashing", right, 1);
    const float toggle = 160;
    kv::Button& flashing = button(e, &box, {.name = "ReducedFlashing", .caption = "OFF", .anchor = {0.5f, 1},
                                            .size = {toggle, kThumbHeight},
                                            .position = {right - (kColumn - toggle) / 2, flashingRow}, .color = ui::kCool,
                                            .onClick = KORVANE_BIND(s, toggleReducedFlashing), .fontSize = 24});
    s.reducedFlashingText = flashing.gameObject().child(0)->getComponent<kv::Text>();
    ui::label(e, {.parent = &box, .name = "FlashingNote", .text = "no flashes, softer shake", .fontSize = kSmallText,
                  .anchor = {0.5f, 1}, .size = {kColumn - toggle - 20, kThumbHeight},
                  .offset = {right + (toggle + 20) / 2, flashingRow}, .align = kv::TextAlign::MiddleLeft, .color = kDim})
        .bold = false;

    // Under each column, its odd one out; then the page's own two.
    button(e, &box, {.name = "ResetData", .caption = "RESET ALL DATA", .anchor = {0.5f, 0}, .size = {260, kThumbHeight},
                     .position = {left - (kColumn - 260) / 2, 160}, .color = ui::kBad,
                     .onClick = KORVANE_BIND(s, askResetData), .fontSize = 24});
    // Leaving by Escape puts the sliders back, as CANCEL does: only SAVE keeps a change.
    backOn(c, &button(e, &box, {.name = "Cancel", .caption = "CANCEL", .anchor = {0.5f, 0}, .size = {240, kThumbHeight},
                                   .position = {-130, 60}, .color = ui::kCool, .onClick = KORVANE_BIND(s, CancelSettings)}));
    button(e, &box, {.name = "Save", .caption = "SAVE", .anchor = {0.5f, 0}, .size = {240, kThumbHeight},
                     .position = {130, 60}, .color = ui::kGood, .onClick = KORVANE_BIND(s, SaveSettings)});

    kv::GameObject& reset = dialog(e, &c, {.name = "ResetConfirmation", .first = "KEEP", .second = "DELETE",
                                           .firstClick = KORVANE_BIND(s, cancelResetData),
                                           .secondClick = KORVANE_BIND(s, ResetData)});
    if (kv::Text* text = dialogText(reset))
        text->text = "Delete all progress?\nBattery, robots, boosts, chests and settings go, as on a first start.";
    s.resetConfirmation = reset;
    buildCommunity(e, c, box, tune);
}

}  // namespace korvane::menu
