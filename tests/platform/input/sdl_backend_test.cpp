/*
 * Pushes hand-made SDL events into SDL's own queue and checks how SdlInputBackend turns them into
 * Input state after an engine frame. It covers key repeats, finger scaling, the mouse and touch
 * events SDL synthesises from each other, text, closing the window, the quit shortcut and a
 * controller button. The fixture sets the screen size that positions are converted with and
 * empties the queue, so that a test sees its own events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/SdlInputBackend.hpp"

using namespace kv;

// SDL's event queue works without a window, so the device path can be driven by pushed events.
namespace {
struct SdlFixture : ::testing::Test {
    Engine engine;
    void SetUp() override {
        Screen::width = 1280;
        Screen::height = 720;
        engine.addSystem(std::make_unique<InputSystem>(std::make_unique<SdlInputBackend>()));
        // Drops whatever is already queued, for instance by an earlier test, since the queue is
        // global to the process and outlives the engine.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error, so anything but 1 fails. The assertion leaves this helper, not the test that
    // called it.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, int repeat = 0) {
        // Zeroing the event leaves fields that are not set, such as the modifier state, at a known
        // value.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = Uint8(repeat);
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    void frame() { engine.frame(1.0f / 60); }
};
}  // namespace

TEST_F(SdlFixture, KeysWithRepeatsMapToEdges) {
    push(key(SDL_KEYDOWN, SDLK_w));
    frame();
    EXPECT_TRUE(Input::getKeyDown(Key::W));
    push(key(SDL_KEYDOWN, SDLK_w, 1));  // auto-repeat while held
    frame();
    EXPECT_FALSE(Input::getKeyDown(Key::W));
    EXPECT_TRUE(Input::getKey(Key::W));
    push(key(SDL_KEYUP, SDLK_w));
    // A release and a press of different keys in the same frame must both be seen.
    push(key(SDL_KEYDOWN, SDLK_AC_BACK));
    frame();
    EXPECT_TRUE(Input::getKeyUp(Key::W));
    EXPECT_TRUE(Input::getKeyDown(Key::Escape)) << "the phone's back button reads as Escape";
}

TEST_F(SdlFixture, FingersAreScaledToTheScreenWithTheOriginBottomLeft) {
    // SDL gives finger positions as fractions from the top left. Here x is 0.25 * 1280 = 320 and y
    // is (1 - 0.25) * 720 = 540.
    push(finger(SDL_FINGERDOWN, 3, 11, 0.25f, 0.25f));
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(320, 540));
    EXPECT_TRUE(Input::getMouseButtonDown(0));

    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONUP;
    // This id marks a mouse event that SDL made from a touch. Were it taken as real, the button
    // would go up while the finger is still down.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    push(synthetic);
    // The reverse case: a touch that SDL made from the mouse. Counting it would add a second
    // finger.
    push(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.9f, 0.9f));
    frame();
    EXPECT_TRUE(Input::getMouseButton(0)) << "mouse events SDL makes from touches are ignored";
    EXPECT_EQ(Input::touchCount(), 1) << "touches SDL makes from the mouse are ignored";

    push(finger(SDL_FINGERUP, 3, 11, 0.5f, 0.5f));
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
}

TEST_F(SdlFixture, MouseTextAndWindowClose) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    // Measured from the top, so it reads as 720 - 20 = 700 from the bottom.
    down.button.y = 20;
    push(down);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "hi", sizeof(text.text.text));
    push(text);
    frame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 700)) << "no window: points are pixels, y flipped";
    EXPECT_EQ(Input::textInput(), "hi");
    EXPECT_FALSE(Input::quitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    push(close);
    frame();
    EXPECT_TRUE(Input::quitRequested());
}

TEST(SdlKeys, KeycodeTable) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    } cases[] = {
        {SDLK_a, Key::A},         {SDLK_w, Key::W},           {SDLK_z, Key::Z},       {SDLK_0, Key::Num0},
        {SDLK_9, Key::Num9},      {SDLK_SPACE, Key::Space},   {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return}, {SDLK_UP, Key::Up},     {SDLK_F12, Key::F12},   {SDLK_CAPSLOCK, Key::None},
    };
    // Both Enter keys give Return, and a key without a counterpart, such as Caps Lock, gives None.
    for (const auto& c : cases) EXPECT_EQ(keyFromSdl(c.sym), c.key) << SDL_GetKeyName(c.sym);
}

TEST_F(SdlFixture, CtrlQQuitsAndAPlainQDoesNot) {
    push(key(SDL_KEYDOWN, SDLK_q));
    frame();
    EXPECT_TRUE(Input::getKeyDown(Key::Q));
    EXPECT_FALSE(Input::quitRequested());
    SDL_Event ctrlQ = key(SDL_KEYDOWN, SDLK_q);
    // The modifier travels inside the key event itself, so no separate press of Ctrl has to be
    // pushed.
    ctrlQ.key.keysym.mod = KMOD_LCTRL;
    // Q is still held from the first part of the test, so it is released before the new press,
    // within the same frame.
    push(key(SDL_KEYUP, SDLK_q));
    push(ctrlQ);
    frame();
    EXPECT_TRUE(Input::quitRequested());
}

TEST_F(SdlFixture, ControllerStartIsThePauseAction) {
    SDL_Event start{};
    start.type = SDL_CONTROLLERBUTTONDOWN;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    push(start);
    frame();
    EXPECT_TRUE(Input::getButtonDown("pause"));
    EXPECT_FALSE(Input::getButtonDown("jump"));
}
