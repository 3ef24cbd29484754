/*
 * Follows pointer input from the hit test to the button and to other components on the same
 * object. A press goes to the frontmost thing that takes the pointer; a child image passes it to
 * the button above it in the hierarchy. The pressed object hears the release wherever it happens,
 * and a click follows only when the release is over it too. Tint and pressed state are checked
 * after a frame, while hitTest, findButtonFor and click answer at once.
 */
#include "UiFixture.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

using namespace kv;

namespace {
// A game component beside a button, as the fire button's is.
struct Recorder : Component {
    // One list for the three events, so the tests check their order as well as their number.
    std::vector<std::string> log;
    void onPointerDown(const PointerEvent& e) override { log.push_back("down " + e.target->name); }
    void onPointerUp(const PointerEvent&) override { log.push_back("up"); }
    void onPointerClick(const PointerEvent&) override { log.push_back("click"); }
};

// A 200x100 button at x 540..740, y 310..410, with a label and an icon as children and a recorder
// next to it.
struct ButtonScene : UiFixture {
    GameObject* buttonObj = nullptr;
    Button* button = nullptr;
    Recorder* recorder = nullptr;
    int clicks = 0;
    void SetUp() override {
        // The base must run first: it makes the canvas that place() puts the button under.
        UiFixture::SetUp();
        buttonObj = &place(nullptr, "Fire", {0.5f, 0.5f}, {200, 100});
        buttonObj->addComponent<Image>();
        button = &buttonObj->addComponent<Button>();
        // Binds under a name, so the button can also be looked up by that operation.
        button->bind("ComeBack", [this] { ++clicks; });
        recorder = &buttonObj->addComponent<Recorder>();
        place(buttonObj, "Label", {0.5f, 0.5f}, {150, 50}).addComponent<Text>("Fire");
        // Anchored to the button's left edge, the icon spans x 520..560, so half of it stands
        // outside the button.
        auto& icon = place(buttonObj, "Icon", {0, 0.5f}, {40, 40});
        icon.addComponent<Image>();
    }
};
}  // namespace

TEST_F(ButtonScene, PressAndReleaseOverTheButtonClicksOnce) {
    input->pointerDown({600, 370});  // over the label, which lets it through
    frame();
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down Fire"}));
    EXPECT_EQ(clicks, 0) << "a click needs the release";
    // Frames in which the pointer is merely held, or already released, must add nothing to the
    // log.
    frame();
    input->pointerUp({650, 350});
    frame();
    frame();
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down Fire", "up", "click"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, PressOnAChildImageActsOnTheButton) {
    tap({545, 360});  // the icon at the button's left edge
    EXPECT_EQ(clicks, 1);
    // The target is named Fire, not Icon: the event carries the object that handles it, not the
    // child that was hit.
    EXPECT_EQ(recorder->log.front(), "down Fire");
}

TEST_F(ButtonScene, ReleasedElsewhereIsUpWithoutClick) {
    input->pointerDown({640, 360});
    frame();
    // The release is far from the button, yet the recorder still gets its up, so a component that
    // began something on down can end it.
    input->pointerUp({100, 100});
    frame();
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down Fire", "up"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonScene, NotInteractableSwallowsTheClickButOthersStillHearThePointer) {
    // This stops the button's own operation only; the recorder on the same object goes on getting
    // down, up and click.
    button->interactable = false;
    tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down Fire", "up", "click"}));
    recorder->enabled = false;
    recorder->log.clear();
    tap({640, 360});
    EXPECT_TRUE(recorder->log.empty()) << "a disabled component hears nothing";
}

TEST_F(ButtonScene, TapWithinOneFrameAndATouchBothClick) {
    input->pointerDown({640, 360});
    // Press and release arrive before a frame runs, so both must be kept; looking only at the
    // pointer's final state would lose the tap.
    input->pointerUp({640, 360});
    frame();
    EXPECT_EQ(clicks, 1);
    input->touch(4, TouchPhase::Began, {640, 360});
    input->touch(4, TouchPhase::Ended, {640, 360});
    frame();
    // A further frame shows that the finished touch does not click again.
    frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, TopmostOfOverlappingButtonsWinsUnlessItLetsThePointerThrough) {
    int under = 0, over = 0;
    GameObject& a = place(nullptr, "Under", {0.5f, 0.5f}, {200, 200});
    a.addComponent<Image>();
    a.addComponent<Button>().onClick.push_back([&] { ++under; });
    GameObject& b = place(nullptr, "Over", {0.5f, 0.5f}, {100, 100});
    b.addComponent<Image>();
    b.addComponent<Button>().onClick.push_back([&] { ++over; });

    tap({640, 360});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // Over covers x 590..690 and Under 540..740, so 560 hits only Under.
    tap({560, 360});  // only the lower one is there
    EXPECT_EQ(under, 1);

    b.getComponent<UiRect>()->raycastTarget = false;
    tap({640, 360});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 2);
    EXPECT_EQ(ui->hitTest({640, 360}), &a);

    b.getComponent<UiRect>()->raycastTarget = true;
    // Index 1 is the last of the two siblings. The hit test follows the new order without a frame
    // being run.
    a.setSiblingIndex(1);  // now drawn after, so on top
    EXPECT_EQ(ui->hitTest({640, 360}), &a);
    EXPECT_EQ(ui->hitTest({5, 5}), nullptr);
}

TEST_F(ButtonScene, CommandLineFindsAShownButtonByOperationAndClicksIt) {
    EXPECT_EQ(ui->findButtonFor("ComeBack"), button);
    EXPECT_EQ(ui->findButtonFor("RestartLevel"), nullptr);
    // No frame is needed: the down, up and click have been delivered by the time the call returns.
    ASSERT_TRUE(ui->click(*button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down Fire", "up", "click"}));

    button->interactable = false;
    EXPECT_EQ(ui->findButtonFor("ComeBack"), nullptr);
    EXPECT_FALSE(ui->click(*button));
    button->interactable = true;
    canvas->setActive(false);
    EXPECT_EQ(ui->findButtonFor("ComeBack"), nullptr) << "a button on a hidden panel is not shown";
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, TheMouseOverAButtonLightsItUntilItLeavesOrPresses) {
    input->setPointer({600, 370});  // over the label: the button beneath lights
    frame();
    EXPECT_EQ(button->tint(), button->highlightedColor);
    input->pointerDown({600, 370});
    frame();
    EXPECT_EQ(button->tint(), button->pressedColor);
    input->pointerUp({100, 100});
    frame();
    // The release also moved the pointer to (100, 100), so the tint goes back to normal rather
    // than highlighted.
    EXPECT_EQ(button->tint(), button->normalColor);
    button->interactable = false;
    input->setPointer({600, 370});
    frame();
    // Disabled wins over highlighted, though the pointer is over the button again.
    EXPECT_EQ(button->tint(), button->disabledColor);
}

// A held button looks pressed only while it is the frontmost thing under the pointer: its own
// child counts as the button, anything laid over it (on its canvas or on a canvas in front) does not.
TEST_F(ButtonScene, AHeldButtonIsPressedOnlyWhileFrontmostUnderThePointer) {
    input->pointerDown({640, 360});
    frame();
    ASSERT_TRUE(button->isPressed());
    input->setPointer({545, 360});  // onto its icon
    frame();
    EXPECT_TRUE(button->isPressed()) << "over its own icon";

    // Centred on x 640 - 95 = 545, the cover spans 515..575 and so lies under the pointer. Made
    // after the button, it is drawn over it.
    GameObject& cover = place(nullptr, "Cover", {0.5f, 0.5f}, {60, 60}, {-95, 0});
    cover.addComponent<Image>();
    frame();
    EXPECT_FALSE(button->isPressed()) << "under an image laid over it";
    cover.setActive(false);
    // The press outlasts being covered: with the cover gone the button looks pressed again without
    // a new pointerDown.
    frame();
    EXPECT_TRUE(button->isPressed()) << "the cover gone";

    GameObject& front = engine.create("Front");
    front.addComponent<Canvas>().sortOrder = 5;
    // The panel fills the screen, so which canvas is in front alone decides what the pointer
    // meets.
    GameObject& panel = place(&front, "Panel", {0.5f, 0.5f}, {1280, 720});
    panel.addComponent<Image>();
    frame();
    EXPECT_FALSE(button->isPressed()) << "under a canvas in front";
    front.getComponent<Canvas>()->sortOrder = -5;
    frame();
    EXPECT_TRUE(button->isPressed()) << "the other canvas moved behind";
}
