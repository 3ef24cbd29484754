/*
 * Checks that a control built with a bound operation can be found by that operation's name and
 * calls it on its component. SettingsPage puts a slider, a dropdown, a text field and two buttons
 * on one canvas, bound to a Settings component that merely records what it is given. The tests
 * then work the controls through the UI system and read the record, both while the component lives
 * and after it has been destroyed.
 */
#include <gtest/gtest.h>

#include "game/scenes/UiKit.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/UiSystem.hpp"

using namespace korvane;

namespace {
// Lives outside the component so that it can still be read once the component is gone. It is not
// reset between tests, so each compares it with a value taken just before the click.
int resets = 0;

// A settings page's component, as the menus will have: one operation per kind of control.
struct Settings : kv::Component {
    // The sliders and options here never produce -1, so it shows that no call has arrived yet.
    float volume = -1;
    int quality = -1;
    std::string player;
    void setVolume(float v) { volume = v; }
    void setQuality(int q) { quality = q; }
    void setPlayerName(std::string name) { player = std::move(name); }
    void resetAll() { ++resets; }
};

// The engine owns the objects, and the pointers only refer to them. settings must not be used once
// its object has been destroyed.
struct SettingsPage {
    kv::Engine engine;
    kv::UiSystem* ui = nullptr;
    Settings* settings = nullptr;
    kv::Button* shareButton = nullptr;

    SettingsPage() {
        // The screen size is global, so it is set before the canvas is built to give the layout
        // known dimensions.
        kv::Screen::width = 1280;
        kv::Screen::height = 720;
        engine.addSystem(std::make_unique<kv::InputSystem>(std::make_unique<kv::ScriptedInput>()));
        ui = &engine.addSystem(std::make_unique<kv::UiSystem>());
        Settings& s = engine.create("Settings").addComponent<Settings>();
        settings = &s;
        kv::GameObject& page = ui::canvas(engine, "Page");
        ui::slider(engine, {.parent = &page, .name = "Music", .size = {300, 30}, .offset = {0, 120},
                            .value = 0.8f, .onValueChanged = KORVANE_BIND(s, setVolume)});
        ui::dropdown(engine, {.parent = &page, .name = "Quality", .options = {"Low", "Medium", "High"},
                              .size = {300, 50}, .offset = {0, 40}, .onValueChanged = KORVANE_BIND(s, setQuality)});
        ui::textField(engine, {.parent = &page, .name = "Name", .size = {300, 50}, .offset = {0, -40},
                               .onEndEdit = KORVANE_BIND(s, setPlayerName)});
        ui::button(engine, {.parent = &page, .name = "Reset", .caption = "RESET", .size = {200, 60},
                            .offset = {0, -120}, .onClick = KORVANE_BIND(s, resetAll)});
        // It has no operation to be looked up by, so the page keeps a pointer to it.
        shareButton = &ui::button(engine, {.parent = &page, .name = "Share", .caption = "SHARE", .size = {200, 60},
                                           .offset = {0, -200}});
        engine.frame(1.0f / 60);
    }
};
}  // namespace

// The one binding gives the control both its call and the name scripts reach it by.
TEST(Controls, EachKindIsFoundByItsOperationAndCallsIt) {
    SettingsPage p;
    EXPECT_FLOAT_EQ(p.settings->volume, -1) << "building a control calls nothing";

    // The cast yields null both when no control has this operation and when it is of another kind,
    // and the assertion stops the test before either is used.
    auto* music = dynamic_cast<kv::Slider*>(p.ui->findControlFor("setVolume"));
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->value(), 0.8f);
    music->setValue(0.25f);
    EXPECT_FLOAT_EQ(p.settings->volume, 0.25f);

    auto* quality = dynamic_cast<kv::Dropdown*>(p.ui->findControlFor("setQuality"));
    ASSERT_NE(quality, nullptr);
    // Options count from 0, so 2 picks "High".
    quality->setValue(2);
    EXPECT_EQ(p.settings->quality, 2);

    auto* name = dynamic_cast<kv::InputField*>(p.ui->findControlFor("setPlayerName"));
    ASSERT_NE(name, nullptr);
    name->focus();
    name->insert("Ana");
    EXPECT_EQ(p.settings->player, "") << "the name is taken when the edit ends";
    name->endEdit();
    EXPECT_EQ(p.settings->player, "Ana");

    const int before = resets;
    kv::Button* reset = p.ui->findButtonFor("resetAll");
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(p.ui->click(*reset));
    EXPECT_EQ(resets, before + 1);
    EXPECT_EQ(reset->boundOperations, std::vector<std::string>{"resetAll"});

    EXPECT_FALSE(p.shareButton->isInteractable()) << "a button bound to nothing cannot be pressed";
    EXPECT_TRUE(p.shareButton->boundOperations.empty());
}

TEST(Controls, AControlThatOutlivesItsComponentDoesNothing) {
    SettingsPage p;
    kv::Button* reset = p.ui->findButtonFor("resetAll");
    ASSERT_NE(reset, nullptr);
    // The button stays on the page and still accepts the click, so true is expected below. The
    // binding has to notice that its component is gone and leave the counter alone.
    kv::destroy(p.settings->gameObject());
    p.engine.frame(1.0f / 60);
    const int before = resets;
    EXPECT_TRUE(p.ui->click(*reset));
    EXPECT_EQ(resets, before);
}
