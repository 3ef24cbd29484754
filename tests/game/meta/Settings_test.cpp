// The settings panel, the rating prompt and the community links on the real menu.
#include <gtest/gtest.h>

#include "game/common/GameMixer.hpp"
#include "game/meta/RateUs.hpp"
#include "game/meta/SavedSettings.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/services/AddressOpener.hpp"
#include "tests/game/MenuFixture.hpp"

namespace korvane::testing {
namespace {

// Reads a level back from the mixer, which is how these tests tell a setting that is heard from
// one that is only stored. The tests store values, open the menu, work its sliders and buttons,
// and then compare the controls, the mixer and the keys. The mixer and the quality level are
// shared by the whole process, not owned by a fixture. The start value of 99 matches no expected
// level, so a read that writes nothing cannot pass by chance.
float mixer(const char* parameter) {
    float db = 99;
    gameMixer().getFloat(parameter, db);
    return db;
}

// Addresses the menu opens, recorded instead of reaching the desktop.
struct Opened {
    // One entry for each opening, holding the program's name and its arguments as separate
    // strings.
    std::vector<std::vector<std::string>> calls;
    Opened() {
        kv::AddressOpener::setStandIn([this](const std::vector<std::string>& argv) { calls.push_back(argv); });
    }
    ~Opened() { kv::AddressOpener::setStandIn(nullptr); }
};

TEST(Settings, StoredVolumesAndQualityApplyBeforeTheMenuAndShowOnItsControls) {
    MenuFixture f;
    set(keys::volumeMain, -20.0f);
    set(keys::volumeEffect, -35.5f);
    set(keys::Graphic, 1);
    // Works from the store alone, with no menu open yet.
    applySavedSettings();
    EXPECT_FLOAT_EQ(mixer("volumeMain"), -20.0f);
    EXPECT_FLOAT_EQ(mixer("volumeEffect"), -35.5f);
    EXPECT_EQ(kv::QualitySettings::qualityLevel(), 1);
    f.open();
    SettingsMenu& s = f.pages();
    EXPECT_FLOAT_EQ(s.musicSlider->value(), -20.0f);
    EXPECT_FLOAT_EQ(s.effectSlider->value(), -35.5f);
    EXPECT_EQ(s.dropdown->value(), 1);
}

TEST(Settings, FirstLaunchStandsAtZeroAndSaveWritesOnTheNextFrame) {
    MenuFixture f;
    applySavedSettings();
    f.open();
    SettingsMenu& s = f.pages();
    EXPECT_FLOAT_EQ(s.musicSlider->value(), 0.0f);
    EXPECT_EQ(s.dropdown->value(), 0);
    s.settingsMenuShow();
    // Gives the panel a quarter of a second to come in before its buttons are pressed.
    f.frames(15);
    s.musicSlider->setValue(-12.0f);  // as a drag does
    s.effectSlider->setValue(-6.0f);
    EXPECT_FLOAT_EQ(mixer("volumeMain"), -12.0f);  // heard at once
    // The press only asks for the save: the key is still missing right after it and appears one
    // frame later.
    ASSERT_TRUE(f.press("SaveSettings"));
    EXPECT_FALSE(has(keys::volumeMain));
    f.frames(1);
    EXPECT_FLOAT_EQ(get(keys::volumeMain), -12.0f);
    EXPECT_FLOAT_EQ(get(keys::volumeEffect), -6.0f);
    // The quality is saved with the volumes although the dropdown was not touched.
    EXPECT_TRUE(has(keys::Graphic));
    EXPECT_FALSE(s.settingsShow);
}

TEST(Settings, CancelPutsTheSlidersAndTheMixerBackToWhatIsStored) {
    MenuFixture f;
    set(keys::volumeMain, -10.0f);
    f.open();
    SettingsMenu& s = f.pages();
    s.settingsMenuShow();
    f.frames(15);
    // The slider moves the mixer at once, so cancelling has to put back both of them from the
    // stored -10.
    s.musicSlider->setValue(-50.0f);
    ASSERT_TRUE(f.press("CancelSettings"));
    f.frames(1);
    EXPECT_FLOAT_EQ(s.musicSlider->value(), -10.0f);
    EXPECT_FLOAT_EQ(mixer("volumeMain"), -10.0f);
    EXPECT_FLOAT_EQ(get(keys::volumeMain), -10.0f);
}

TEST(Settings, QualityActsAndIsStoredWhenChosen) {
    MenuFixture f;
    f.open();
    f.pages().dropdown->setValue(2);
    EXPECT_EQ(kv::QualitySettings::qualityLevel(), 2);
    EXPECT_EQ(get(keys::Graphic), 2);
    // The level would outlive this test, so it is put back for those that follow.
    kv::QualitySettings::setQualityLevel(0);
}

TEST(Settings, ResetDeletesEverythingAndTheMenuOpensAsOnAFirstLaunch) {
    MenuFixture f;
    set(keys::COINS, 5000);
    set(keys::PlayerName, "Ada");
    set(keys::volumeMain, -30.0f);
    f.open();
    SettingsMenu& s = f.pages();
    s.settingsMenuShow();
    f.frames(15);
    // Resetting takes two presses, the question first and then the answer.
    ASSERT_TRUE(f.press("askResetData"));
    f.frames(1);
    ASSERT_TRUE(f.press("ResetData"));
    f.frames(3);
    EXPECT_FALSE(has(keys::COINS));
    EXPECT_FALSE(has(keys::PlayerName));
    // The mixer outlives the stored -30, so the reset has to move it as well as delete the key.
    EXPECT_FLOAT_EQ(mixer("volumeMain"), 0.0f);
    EXPECT_EQ(f.home().coinsTextUI->text, "0");
    EXPECT_EQ(get(keys::RateUs), 1);  // the reopened menu is its first start
}

TEST(Settings, ReducedFlashingIsStoredAndShownAtOnce) {
    MenuFixture f;
    f.open();
    SettingsMenu& s = f.pages();
    s.toggleReducedFlashing();
    EXPECT_EQ(get(keys::REDUCED_FLASHING), 1);
    EXPECT_EQ(s.reducedFlashingText->text, "ON");
    s.toggleReducedFlashing();
    EXPECT_EQ(get(keys::REDUCED_FLASHING), 0);
}

TEST(RateUs, OpensOnTheFifthTenthTwentiethThirtiethAndFiftiethStartOnly) {
    struct Case {
        // Starts counted before this one, so 4 stands for the fifth start.
        int before;
        bool opens;
    } cases[] = {{0, false}, {3, false}, {4, true}, {5, false}, {9, true}, {19, true}, {29, true},
                 {48, false}, {49, true}, {50, false}, {99, false}};
    // The last case shows that the list ends at 50: the hundredth start does not open the panel.
    for (const Case& c : cases) {
        MenuFixture f;
        set(keys::RateUs, c.before);
        f.open();
        const RateUs* rate = f.engine->findComponentIncludingInactive<RateUs>();
        ASSERT_NE(rate, nullptr);
        // The count goes up on each start, whether or not the panel opens.
        EXPECT_EQ(get(keys::RateUs), c.before + 1);
        EXPECT_EQ(rate->RateUsPanelUI->activeSelf(), c.opens) << "start " << c.before + 1;
    }
}

TEST(RateUs, EitherButtonClosesThePanelAThirdOfASecondLater) {
    for (const char* button : {"giveRate", "cancelRate"}) {
        // Declared before the menu, so it is destroyed after it and still records anything opened
        // until then.
        Opened opened;
        MenuFixture f;
        set(keys::RateUs, 4);
        f.open();
        RateUs& rate = *f.engine->findComponentIncludingInactive<RateUs>();
        ASSERT_TRUE(f.press(button));
        f.frames(17);  // 0.283 s
        EXPECT_TRUE(rate.RateUsPanelUI->activeSelf()) << button;
        // Two more frames make 19, or 0.317 s, so the panel has to close between 0.283 and 0.317 s
        // after the press.
        f.frames(2);
        EXPECT_FALSE(rate.RateUsPanelUI->activeSelf()) << button;
        if (std::string(button) == "giveRate") {
            ASSERT_EQ(opened.calls.size(), 1u);
            EXPECT_EQ(opened.calls[0], (std::vector<std::string>{"xdg-open", "market://details?id=org.korvane.runner"}));
        } else {
            // Declining closes the panel in the same time but opens no address.
            EXPECT_TRUE(opened.calls.empty());
        }
    }
}

TEST(Community, LinksGoToTheOpenerAsOneArgumentAndMalformedOnesNowhere) {
    Opened opened;
    MenuFixture f;
    f.open();
    f.pages().settingsMenuShow();
    f.frames(15);
    ASSERT_TRUE(f.press("OpenPanelComunity"));
    ASSERT_TRUE(f.press("buttonDiscord"));
    ASSERT_TRUE(f.press("buttonPrivacy"));
    ASSERT_EQ(opened.calls.size(), 2u);
    // Two strings, the program and the address, show that nothing was split or added.
    EXPECT_EQ(opened.calls[0].size(), 2u);
    EXPECT_EQ(opened.calls[0][1], "https://korvane.org/community");
    EXPECT_EQ(opened.calls[1][1], "https://korvane.org/privacy");
    // A leading dash could be read as an option by the called program, and a line break or another
    // control character is refused too. The unchanged count of 2 shows that none of them got as
    // far as the opener.
    for (const char* bad : {"", "--help", "https://x.org/a\nb", "https://x.org/\x7f"})
        EXPECT_FALSE(kv::AddressOpener::open(bad)) << bad;
    EXPECT_EQ(opened.calls.size(), 2u);
    EXPECT_TRUE(kv::AddressOpener::open("https://x.org/a b;$(rm -rf ~)"));  // one argument, never a shell
    EXPECT_EQ(opened.calls.back()[1], "https://x.org/a b;$(rm -rf ~)");
}

}  // namespace
}  // namespace korvane::testing
