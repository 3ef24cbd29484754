/*
 * Feeds scripted key, pointer, touch, controller and text events to an InputSystem and checks what
 * the static Input queries answer frame by frame. Events given to the script show up in the next
 * engine frame, so the tests alternate between feeding events and stepping. Edges such as down,
 * up, axis deltas and typed text hold for a single frame, a held state lasts until its release,
 * and a quit request stays. The final test asks the same queries with no system installed and
 * expects neutral answers.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"

using namespace kv;

namespace {
// The engine holds the system, which takes ownership of the backend, so script is a borrowed
// pointer that must not be used after the engine is gone. It has to be fetched through backendAs
// because the unique_ptr has been moved away by then.
struct ScriptedFixture : ::testing::Test {
    Engine engine;
    ScriptedInput* script = nullptr;
    void SetUp() override {
        auto& sys = engine.addSystem(std::make_unique<InputSystem>(std::make_unique<ScriptedInput>()));
        script = sys.backendAs<ScriptedInput>();
    }
    void frame() { engine.frame(1.0f / 60); }
};

// What a component reading input in update sees, frame by frame.
struct Watcher : Component {
    // Gets one entry per update, an empty string when nothing is reported, so an index into it is
    // a frame number.
    std::vector<std::string> seen;
    void update() override {
        std::string s;
        if (Input::getKeyDown(Key::W)) s += "down ";
        if (Input::getKey(Key::W)) s += "held ";
        if (Input::getKeyUp(Key::W)) s += "up ";
        seen.push_back(s);
    }
};
}  // namespace

TEST_F(ScriptedFixture, KeyEdgesLastOneFrameAndHeldLastsUntilRelease) {
    auto& w = engine.create("Watcher").addComponent<Watcher>();
    frame();
    script->press(Key::W);
    frame();
    frame();
    script->release(Key::W);
    frame();
    frame();
    script->tap(Key::W);  // press and release before one frame
    frame();
    // Six frames give six entries. The tap falls wholly between two frames, yet its frame reports
    // down, held and up together, so code that polls once a frame does not miss it.
    EXPECT_EQ(w.seen, (std::vector<std::string>{"", "down held ", "held ", "up ", "", "down held up "}));
}

TEST_F(ScriptedFixture, RepeatedPressWhileHeldIsNoNewDown) {
    script->press(Key::Space);
    frame();
    // The key has not been released since the first press, so this one must leave the held state
    // alone and raise no second down edge.
    script->press(Key::Space);
    frame();
    EXPECT_FALSE(Input::getKeyDown(Key::Space));
    EXPECT_TRUE(Input::getKey(Key::Space));
    script->release(Key::Space);
    // Both releases reach the same frame and must merge into one up edge; the frame after it has
    // to be silent.
    script->release(Key::Space);
    frame();
    EXPECT_TRUE(Input::getKeyUp(Key::Space));
    frame();
    EXPECT_FALSE(Input::getKeyUp(Key::Space)) << "a release of a key already up is no edge";
}

TEST_F(ScriptedFixture, PrimaryPointerEdgesPositionAndHorizontalDrag) {
    script->pointerDown({100, 200});
    frame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0) << "going down at a point is no drag";
    script->setPointer({130, 190});
    // Two moves before one frame add up to a single delta: x goes 100, 130, 150 for a drag of 50,
    // and y goes 200 to 190 for -10.
    script->setPointer({150, 190});
    frame();
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 50 * InputSystem::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -10 * InputSystem::kMouseAxisPerPixel);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0) << "the delta is this frame's only";
    script->pointerUp({150, 190});
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    // An unknown axis name reads as zero instead of failing.
    EXPECT_FLOAT_EQ(Input::getAxis("No such axis"), 0);
}

TEST_F(ScriptedFixture, TouchPhasesAcrossFramesAndFingerIds) {
    // 7 and 9 are device ids; the queries must show them as fingers 0 and 1, in order of arrival.
    script->touch(7, TouchPhase::Began, {10, 10});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0) << "fingers are numbered from 0 whatever the device says";
    EXPECT_TRUE(Input::getMouseButtonDown(0)) << "the first finger is the primary pointer";

    script->touch(7, TouchPhase::Moved, {40, 10});
    script->touch(9, TouchPhase::Began, {500, 300});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(30, 0));
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(40, 10)) << "the second finger does not move the pointer";
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 30 * InputSystem::kMouseAxisPerPixel);

    // No event comes for either finger here. A touch that is still down stays in the list, turns
    // Stationary and loses the delta of the frame before.
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(0));

    // A finished touch is still listed in the frame that reports its Ended or Canceled phase,
    // hence the count of 2, and is dropped one frame later.
    script->touch(7, TouchPhase::Ended, {40, 10});
    script->touch(9, TouchPhase::Canceled, {500, 300});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0) << "out of range reads a default touch";
}

TEST_F(ScriptedFixture, TouchThatBeginsAndEndsInOneFrameIsSeenBeginning) {
    script->touch(1, TouchPhase::Began, {5, 5});
    // A touch shows one phase per frame, so the end that arrives together with the beginning is
    // held back to the next frame, and the pointer's button-up edge comes with it there.
    script->touch(1, TouchPhase::Ended, {5, 5});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedFixture, ControllerActionsTextAndQuit) {
    script->pressAction(Action::Jump);
    script->type("Ab");
    // Text typed in several calls before one frame is joined in order. This character is two bytes
    // in UTF-8, and both must come through unchanged.
    script->type("\xC3\xA9");  // é
    frame();
    EXPECT_TRUE(Input::getButtonDown("jump"));
    EXPECT_TRUE(Input::getButton("jump"));
    EXPECT_FALSE(Input::getButton("fire"));
    EXPECT_FALSE(Input::getButton("no such action"));
    EXPECT_EQ(Input::textInput(), "Ab\xC3\xA9");
    EXPECT_FALSE(Input::quitRequested());
    script->releaseAction(Action::Jump);
    script->requestQuit();
    frame();
    EXPECT_TRUE(Input::getButtonUp("jump"));
    // Text belongs to the frame it was typed in, so it is empty again without being cleared by the
    // reader.
    EXPECT_EQ(Input::textInput(), "");
    EXPECT_TRUE(Input::quitRequested());
    frame();
    EXPECT_TRUE(Input::quitRequested()) << "a quit request stays";
}

// Uses no fixture, so no Engine exists while it runs. The queries must then give false, zero or
// empty text.
TEST(InputWithoutSystem, AnswersNothing) {
    EXPECT_FALSE(Input::getKey(Key::W));
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::textInput(), "");
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0);
}
