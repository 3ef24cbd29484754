/*
 * Drives sliders, joysticks, a button, a dropdown and a text field with scripted pointer, touch
 * and key input, then checks their values, callbacks and, for one slider, what is drawn. Input is
 * set first, a frame() follows, and only then is the result read; values set directly are checked
 * with no frame between. At 1280x720 one layout unit is one screen pixel, so expected positions
 * can be worked out by hand: anchor {0.5, 0.5} is (640, 360), and y grows upward.
 */
#include "UiFixture.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/Slider.hpp"

using namespace kv;

TEST_F(UiFixture, SliderFollowsTheDragWithinItsRange) {
    // Track x 440..840; with a 20 px handle its centre travels 450..830.
    GameObject& o = place(nullptr, "Music", {0.5f, 0.5f}, {400, 20});
    auto& s = o.addComponent<Slider>();
    s.minValue = -80;
    s.maxValue = 0;
    s.handleSize = 20;
    s.setValueWithoutNotify(-80);
    std::vector<float> changes;
    s.onValueChanged.push_back([&](float v) { changes.push_back(v); });

    // The handle's centre has 380 px of travel, so x = 640 is (640 - 450) / 380 = 0.5 of the
    // range, or -40; x = 735 below is 0.75, or -20.
    input->pointerDown({640, 360});
    frame();
    EXPECT_FLOAT_EQ(s.value(), -40);
    input->setPointer({735, 300});  // off the track vertically still drags
    frame();
    EXPECT_FLOAT_EQ(s.value(), -20);
    input->setPointer({2000, 360});
    frame();
    EXPECT_FLOAT_EQ(s.value(), 0) << "clamped to the maximum";
    // A second move past the end clamps to 0 again and must add nothing to changes.
    input->setPointer({2100, 360});
    frame();
    input->pointerUp({2100, 360});
    frame();
    EXPECT_EQ(changes, (std::vector<float>{-40, -20, 0})) << "no call when the value stays";

    input->setPointer({450, 360});
    frame();
    EXPECT_FLOAT_EQ(s.value(), 0) << "released: moving the pointer does nothing";

    s.setValue(-200);
    EXPECT_FLOAT_EQ(s.value(), -80);
    EXPECT_FLOAT_EQ(changes.back(), -80) << "setting the value notifies too";
    s.wholeNumbers = true;
    // Rounds to the nearest whole number; cutting off the fraction would give -12.
    s.setValue(-12.6f);
    EXPECT_FLOAT_EQ(s.value(), -13);

    s.interactable = false;
    // x = 830 is the far end of the travel, where an interactable slider would jump to 0.
    tap({830, 360});
    EXPECT_FLOAT_EQ(s.value(), -13);
}

// Scripts and soaks drag a slider to a value: the point they aim at must be the one that sets it,
// whichever way the track runs.
TEST_F(UiFixture, APressWhereTheSliderPointsForAValueSetsThatValue) {
    GameObject& o = place(nullptr, "Music", {0.5f, 0.5f}, {400, 40});
    auto& s = o.addComponent<Slider>();
    s.minValue = -80;
    s.maxValue = 0;
    s.handleSize = 30;
    // The rect is 400 by 40, so the vertical directions fit the same 80 units into a far shorter
    // track, where a small error in the point costs much more value.
    for (Slider::Direction d : {Slider::Direction::LeftToRight, Slider::Direction::RightToLeft,
                                Slider::Direction::BottomToTop, Slider::Direction::TopToBottom}) {
        s.direction = d;
        // Each target differs from the one before, and a new direction starts at -80 after the
        // last ended at 0, so a tap that did nothing cannot pass on the old value.
        for (float want : {-80.0f, -61.5f, -7.25f, 0.0f}) {
            glm::vec2 at;
            ASSERT_TRUE(s.pointFor(want, at));
            tap(at);
            EXPECT_NEAR(s.value(), want, 0.01f) << "direction " << int(d) << " at " << at.x << "," << at.y;
        }
    }
}

// A slider as tall as a thumb with a slim track: the track, its fill and the handle draw in the
// middle, and a press anywhere in the tall rect still takes the value.
TEST_F(UiFixture, ATallSliderDrawsItsSlimTrackInTheMiddleAndTakesPressesOverItsWholeHeight) {
    GameObject& o = place(nullptr, "Music", {0.5f, 0.5f}, {400, 76});  // x 440..840, y 322..398
    auto& s = o.addComponent<Slider>();
    s.handleSize = 20;
    s.trackThickness = 20;
    s.setValueWithoutNotify(0.5f);
    ui->buildDrawList();
    const auto& quads = ui->drawList().quads;
    ASSERT_EQ(quads.size(), 3u) << "track, fill and handle";
    // The rect's middle is y = 360, and half the thickness of 20 on either side gives 350..370.
    for (int q : {0, 1}) {
        EXPECT_FLOAT_EQ(quads[size_t(q)].min.y, 350) << q;
        EXPECT_FLOAT_EQ(quads[size_t(q)].max.y, 370) << q;
    }
    // A quarter of 20 is 5, added above and below the track: 345..375.
    EXPECT_FLOAT_EQ(quads[2].min.y, 345) << "the handle stands a quarter of the track proud";
    EXPECT_FLOAT_EQ(quads[2].max.y, 375);
    EXPECT_FLOAT_EQ(quads[0].min.x, 440) << "the track keeps its length";
    EXPECT_FLOAT_EQ(quads[0].max.x, 840);

    // x = 830 is the end of the handle's travel, hence the value 1; y = 396 is inside 322..398 but
    // 26 px above the track's top.
    tap({830, 396});  // near the rect's edge, well off the drawn track
    EXPECT_FLOAT_EQ(s.value(), 1);
}

TEST_F(UiFixture, JoystickReadsTheHandleAndRecentresOnRelease) {
    GameObject& o = place(nullptr, "Stick", {0.25f, 0.5f}, {200, 200});  // centre (320, 360)
    auto& j = o.addComponent<Joystick>();
    GameObject& knob = place(&o, "Handle", {0.5f, 0.5f}, {80, 80});
    knob.addComponent<Image>();
    j.handle = knob;

    // The press lands on the knob, a child with an Image of its own, and the stick must still take
    // it. Pressing the exact centre reads as zero.
    input->pointerDown({320, 360});
    frame();
    EXPECT_TRUE(j.isHeld());
    EXPECT_EQ(j.handlePosition(), glm::vec2(0));
    // The offset (50, -50) over the stick's half width of 100 gives (0.5, -0.5). Its length is
    // below 1, so nothing is cut and the knob moves by the same 50 units.
    input->setPointer({370, 310});
    frame();
    EXPECT_NEAR(j.handlePosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(j.handlePosition().y, -0.5f, 1e-5f);
    EXPECT_NEAR(knob.transform().localPosition().x, 50, 1e-3f);
    EXPECT_NEAR(knob.transform().localPosition().y, -50, 1e-3f);
    input->setPointer({320, 0});  // far below the stick
    frame();
    EXPECT_NEAR(j.handlePosition().x, 0, 1e-5f);
    // The pointer is 360 px below the centre, but the reach ends at 100, so the value stops at -1
    // and the knob at the rim.
    EXPECT_NEAR(j.handlePosition().y, -1, 1e-5f);
    EXPECT_NEAR(knob.transform().localPosition().y, -100, 1e-3f);
    input->pointerUp({320, 0});
    frame();
    EXPECT_FALSE(j.isHeld());
    EXPECT_EQ(j.handlePosition(), glm::vec2(0));
    EXPECT_EQ(knob.transform().localPosition(), glm::vec3(0));
}

TEST_F(UiFixture, StickAndButtonHeldByTwoFingers) {
    GameObject& stick = place(nullptr, "Stick", {0.25f, 0.5f}, {200, 200});
    auto& j = stick.addComponent<Joystick>();
    GameObject& fire = place(nullptr, "Fire", {0.75f, 0.5f}, {100, 100});
    fire.addComponent<Image>();
    int clicks = 0;
    fire.addComponent<Button>().onClick.push_back([&] { ++clicks; });

    input->touch(0, TouchPhase::Began, {320, 360});
    frame();
    input->touch(0, TouchPhase::Moved, {420, 360});
    input->touch(1, TouchPhase::Began, {960, 360});
    frame();
    // The button spans x 910..1010, so a drift of 10 px stays on it and the release still counts
    // as a click.
    input->touch(1, TouchPhase::Moved, {970, 360});
    frame();
    EXPECT_NEAR(j.handlePosition().x, 1, 1e-5f) << "the second finger does not steer the stick";
    input->touch(1, TouchPhase::Ended, {970, 360});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(j.isHeld());
    // A cancelled touch has to let go of the stick just as a lifted finger does, or it would stay
    // held with no finger on it.
    input->touch(0, TouchPhase::Canceled, {420, 360});
    frame();
    EXPECT_FALSE(j.isHeld());
}

TEST_F(UiFixture, DropdownOpensChoosesAndClosesOnAClickOutside) {
    GameObject& o = place(nullptr, "Quality", {0.5f, 0.5f}, {300, 40});  // y 340..380
    auto& d = o.addComponent<Dropdown>();
    d.options = {"Low", "Medium", "High"};
    std::vector<int> changes;
    d.onValueChanged.push_back([&](int v) { changes.push_back(v); });
    int behind = 0;
    GameObject& other = place(nullptr, "Behind", {0.5f, 0.2f}, {300, 300});
    other.addComponent<Image>();
    other.addComponent<Button>().onClick.push_back([&] { ++behind; });
    // First among its siblings, the button lies beneath the dropdown. It covers x 490..790 and y
    // -6..294, so the taps at y = 240 and y = 100 would both hit it if the dropdown let them
    // through.
    other.setSiblingIndex(0);

    tap({640, 360});
    ASSERT_TRUE(d.isOpen());
    EXPECT_EQ(ui->openDropdown(), &d);
    // Items hang below: 300..340, 260..300, 220..260. The open list covers the button behind.
    tap({640, 240});
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(d.captionText(), "High");
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(behind, 0);

    tap({640, 360});
    ASSERT_TRUE(d.isOpen());
    tap({640, 100});  // over the button behind, outside the list
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(behind, 0) << "the click that closes the list goes nowhere else";
    EXPECT_EQ(changes, std::vector<int>{2});

    d.setValue(7);
    EXPECT_EQ(d.value(), 2) << "out of range clamps, so nothing changed";
    d.setValue(0);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(UiFixture, TextFieldTakesTypingUpToItsLimit) {
    GameObject& o = place(nullptr, "PlayerName", {0.5f, 0.5f}, {300, 50});
    auto& f = o.addComponent<InputField>();
    f.characterLimit = 5;
    std::vector<std::string> changes, ended;
    f.onValueChanged.push_back([&](const std::string& s) { changes.push_back(s); });
    f.onEndEdit.push_back([&](const std::string& s) { ended.push_back(s); });

    // Text typed without focus must be dropped, not kept for later, or it would turn up in the
    // checks after the field is focused.
    input->type("ignored");
    frame();
    EXPECT_EQ(f.text(), "") << "not focused";

    tap({640, 360});
    ASSERT_TRUE(f.isFocused());
    EXPECT_TRUE(input->textInputActive()) << "asks for the on-screen keyboard";
    // The limit counts characters, not bytes: Z, é, r, o and X make five in six bytes, so Y and Z
    // are cut. The letter after \xA9 must not be a hex digit, or the escape would swallow it.
    input->type("Z\xC3\xA9ro\tXYZ");  // é is one character; the tab is dropped
    frame();
    EXPECT_EQ(f.text(), "Z\xC3\xA9roX");
    input->tap(Key::Backspace);
    frame();
    EXPECT_EQ(f.text(), "Z\xC3\xA9ro");
    // Both land in one frame. The checks below compare with f.text(), not a literal, so they hold
    // whichever is applied first.
    input->tap(Key::Backspace);
    input->type("!");
    frame();
    input->tap(Key::Return);
    frame();
    EXPECT_FALSE(f.isFocused());
    EXPECT_FALSE(input->textInputActive());
    EXPECT_EQ(ended, std::vector<std::string>{f.text()});
    EXPECT_EQ(changes.back(), f.text());

    tap({640, 360});
    ASSERT_TRUE(f.isFocused());
    tap({10, 10});  // a press elsewhere ends the edit
    EXPECT_FALSE(f.isFocused());
    // The end of an edit is reported even when nothing was typed during it.
    EXPECT_EQ(ended.size(), 2u);

    f.setText("abcdefgh");
    EXPECT_EQ(f.text(), "abcde");
}
