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

void row(kv::Engine& e, kv::GameObject& box, const char* caption, float y) {
    ui::label(e, {.parent = &box, .name = "Row", .text = caption, .fontSize = kBodyText, .anchor = {0.5f, 1},
                  .size = {300, 44}, .offset = {-210, y}, .align = kv::TextAlign::MiddleLeft}).bold = false;
}

// A volume slider on a panel of its own: the menu takes the slider from the panel when it starts.
kv::GameObject& volumeRow(kv::Engine& e, kv::GameObject& box, const char* name, float y, const SettingsTuning& t,
                          FloatBinding onChange) {
    kv::GameObject& holder = ui::node(e, {.parent = &box, .name = std::string(name) + "Panel", .anchor = {0.5f, 1},
                                          .size = {340, 44}, .offset = {150, y}});
    kv::Slider& s = ui::slider(e, {.parent = &holder, .name = name, .anchor = {0.5f, 0.5f}, .size = {320, 30},
                                   .minValue = t.quietest, .maxValue = t.loudest, .value = 0,
                                   .onValueChanged = std::move(onChange)});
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
    backOn(panel, &button(e, &panel, {.name = "Back", .caption = "X", .anchor = {0.5f, 0.5f}, .size = {64, 64},
                                      .position = {320, 130}, .color = ui::kBad,
                                      .onClick = KORVANE_BIND(community, BackButton)}));
    community.PanelComunity = panel;
    button(e, &box, {.name = "CommunityButton", .caption = "COMMUNITY", .anchor = {0.5f, 0}, .size = {220, 60},
                     .position = {250, 150}, .color = ui::kCool, .onClick = KORVANE_BIND(community, OpenPanelComunity),
                     .fontSize = 24});
}
}  // namespace

void buildSettingsPanel(kv::Engine& e, kv::GameObject& page, MenuComponents& m) {
    const SettingsTuning tune;
    SettingsMenu& s = m.pages;
    kv::GameObject& c = pageContent(page);
    kv::GameObject& box = panel(e, &c, {.name = "SettingsBox", .size = {780, 520}, .position = {110, -10}});
    ui::label(e, {.parent = &box, .name = "Title", .text = "SETTINGS", .fontSize = kTitleText, .anchor = {0.5f, 1},
                  .size = {700, 50}, .offset = {0, -40}});

    row(e, box, "Music volume", -100);
    s.musicSliderPanel = volumeRow(e, box, "MusicVolume", -100, tune, KORVANE_BIND(s, SetVolume));
    row(e, box, "Effects volume", -156);
    s.effectSliderPanel = volumeRow(e, box, "EffectsVolume", -156, tune, KORVANE_BIND(s, SetVolumeEffect));
    row(e, box, "Graphics quality", -212);
    s.dropdown = ui::dropdown(e, {.parent = &box, .name = "Quality", .options = kv::QualitySettings::names(),
                                  .fontSize = 24, .anchor = {0.5f, 1}, .size = {320, 44}, .offset = {150, -212},
                                  .onValueChanged = chooseQuality(s)});
    row(e, box, "Reduced flashing", -268);
    kv::Button& flashing = button(e, &box, {.name = "ReducedFlashing", .caption = "OFF", .anchor = {0.5f, 1},
                                            .size = {160, 48}, .position = {70, -268}, .color = ui::kCool,
                                            .onClick = KORVANE_BIND(s, toggleReducedFlashing), .fontSize = 24});
    s.reducedFlashingText = flashing.gameObject().child(0)->getComponent<kv::Text>();
    ui::label(e, {.parent = &box, .name = "FlashingNote", .text = "no flashes, softer shake", .fontSize = kSmallText,
                  .anchor = {0.5f, 1}, .size = {300, 44}, .offset = {310, -268}, .align = kv::TextAlign::MiddleLeft,
                  .color = kDim})
        .bold = false;

    button(e, &box, {.name = "ResetData", .caption = "RESET ALL DATA", .anchor = {0.5f, 0}, .size = {260, 60},
                     .position = {-220, 150}, .color = ui::kBad, .onClick = KORVANE_BIND(s, askResetData), .fontSize = 24});
    // Leaving by Escape puts the sliders back, as CANCEL does: only SAVE keeps a change.
    backOn(c, &button(e, &box, {.name = "Cancel", .caption = "CANCEL", .anchor = {0.5f, 0}, .size = {240, 72},
                                   .position = {-130, 56}, .color = ui::kCool, .onClick = KORVANE_BIND(s, CancelSettings)}));
    button(e, &box, {.name = "Save", .caption = "SAVE", .anchor = {0.5f, 0}, .size = {240, 72}, .position = {130, 56},
                     .color = ui::kGood, .onClick = KORVANE_BIND(s, SaveSettings)});

    kv::GameObject& reset = dialog(e, &c, {.name = "ResetConfirmation", .first = "KEEP", .second = "DELETE",
                                           .firstClick = KORVANE_BIND(s, cancelResetData),
                                           .secondClick = KORVANE_BIND(s, ResetData)});
    if (kv::Text* text = dialogText(reset))
        text->text = "Delete all progress?\nBattery, robots, boosts, chests and settings go, as on a first start.";
    s.resetConfirmation = reset;
    buildCommunity(e, c, box, tune);
}

}  // namespace korvane::menu
