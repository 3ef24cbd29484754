#include "platform/input/SdlInputBackend.hpp"

#include <SDL.h>

#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"

namespace kv {

namespace {

// The trigger has travel; hysteresis keeps a resting finger from chattering the fire action.
constexpr int kTriggerPress = 16000;
constexpr int kTriggerRelease = 8000;

// SDL counts window points from the top left, so both axes are scaled to drawable pixels and y is
// flipped. In an 800x600 window with a 1600x1200 drawable, a click at (100, 50) becomes (200, 1200
// - 50 * 2) = (200, 1100). If the id matches no window, the scale stays 1 and only the flip
// applies.
glm::vec2 windowToDrawable(uint32_t windowId, int x, int y) {
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // A window without area would make the scale a division by zero, so it keeps the scale of
        // 1.
        if (ww > 0 && wh > 0) {
            sx = float(Screen::width) / float(ww);
            sy = float(Screen::height) / float(wh);
        }
    }
    return {float(x) * sx, float(Screen::height) - float(y) * sy};
}

// SDL gives finger positions as fractions of the window from the top left, so no window size is
// needed. With a 1000x800 drawable, (0.25, 0.25) becomes (250, 600).
glm::vec2 fingerToDrawable(float x, float y) {
    return {x * float(Screen::width), (1.0f - y) * float(Screen::height)};
}

// Finger ids are told apart only within one touch device, so the device id goes into the key too:
// finger 2 on device 5 gives 2 * 1000003 + 5 = 2000011. Down, motion and up events of one finger
// give the same key, which lets a consumer follow it.
int64_t fingerKey(SDL_TouchID touch, SDL_FingerID finger) {
    return int64_t(finger) * 1000003 + int64_t(touch);
}

}  // namespace

Key keyFromSdl(int k) {
    // This arithmetic needs both SDL's keycodes and the Key enumerators to run without gaps:
    // SDLK_c is two past SDLK_a, so it becomes Key::A + 2. The digits and F1 to F12 below rely on
    // the same, so do not reorder those parts of Key.
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
        case SDLK_RETURN: return Key::Return;
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_QUOTE: return Key::Quote;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_BACKQUOTE: return Key::Backquote;
        // None marks a key the game does not know; translate drops such events.
        default: return Key::None;
    }
}

SdlInputBackend::SdlInputBackend() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) initFlags_ |= SDL_INIT_EVENTS;
    else Log::info("input: SDL events unavailable: {}", SDL_GetError());
}

// Looking for controllers walks the system's input devices, a millisecond the first picture need
// not wait for: it starts on the second poll, and controllers already plugged in then arrive as
// CONTROLLERDEVICEADDED like any other.
void SdlInputBackend::startControllers() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) initFlags_ |= SDL_INIT_GAMECONTROLLER;
}

SdlInputBackend::~SdlInputBackend() {
    // Controllers must be closed while their subsystem is still running, so this comes before
    // SDL_QuitSubSystem.
    for (auto* c : controllers_) SDL_GameControllerClose(c);
    if (initFlags_) SDL_QuitSubSystem(initFlags_);
}

// Takes a device index, which is a place in SDL's current device list and can shift as devices
// come and go. The lasting instance id is therefore used to see whether the controller is open
// already, so a repeated added event does not store it twice.
void SdlInputBackend::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (auto* c : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(c);
}

// Takes an instance id, not a device index, because that is what SDL sends on removal. An id that
// matches no open controller, such as a joystick SDL has no mapping for, changes nothing.
void SdlInputBackend::closeController(int instanceId) {
    for (size_t i = 0; i < controllers_.size(); ++i)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers_[i])) == instanceId) {
            SDL_GameControllerClose(controllers_[i]);
            controllers_.erase(controllers_.begin() + long(i));
            return;
        }
}

void SdlInputBackend::poll(std::vector<InputEvent>& out) {
    if (polls_ < 2 && ++polls_ == 2) startControllers();
    if (SDL_WasInit(SDL_INIT_VIDEO) && bool(SDL_IsTextInputActive()) != wantText_) {
        if (wantText_) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        for (auto& l : listeners_) l(e);
        translate(e, out);
    }
}

namespace {
// Buttons that act as keys. None sends the button on to the action mapping in translate, so a
// button listed here never reaches that mapping.
Key padKey(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
        default: return Key::None;
    }
}
}  // namespace

void SdlInputBackend::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back(InputEvent{InputEvent::Quit});
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(InputEvent{InputEvent::Quit});
            // Minimising a window can raise more than one of these, so a consumer must accept
            // several FocusLost events in a row.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
                out.push_back(InputEvent{InputEvent::FocusLost});
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(InputEvent{InputEvent::FocusLost});
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
            ev.key = keyFromSdl(e.key.keysym.sym);
            // Auto-repeated presses are passed on with this flag set, leaving the consumer to tell
            // a held key from a new press.
            ev.repeat = e.key.repeat != 0;
            // Ctrl+Q closes the game as the window's close button does.
            if (e.type == SDL_KEYDOWN && ev.key == Key::Q && (e.key.keysym.mod & KMOD_CTRL)) {
                out.push_back(InputEvent{InputEvent::Quit});
                return;
            }
            if (ev.key != Key::None) out.push_back(ev);
            return;
        case SDL_TEXTINPUT:
            // One event can carry several characters, as SDL sends committed text in UTF-8 rather
            // than single key presses.
            ev.type = InputEvent::Text;
            ev.text = e.text.text;
            out.push_back(std::move(ev));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // The game's button numbers are 0 for left, 1 for right and 2 for middle; side buttons
            // get -1 and are dropped.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                  : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) return;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown : InputEvent::MouseUp;
            ev.button = b;
            ev.position = windowToDrawable(e.button.windowID, e.button.x, e.button.y);
            out.push_back(ev);
            return;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            ev.type = InputEvent::MouseWheel;
            // With a flipped wheel direction SDL reports the opposite sign, so it is turned back:
            // a flipped y of -1 gives a scroll of 1.
            ev.scroll = float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            out.push_back(ev);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ev.type = InputEvent::MouseMove;
            ev.position = windowToDrawable(e.motion.windowID, e.motion.x, e.motion.y);
            out.push_back(ev);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse
            ev.type = e.type == SDL_FINGERDOWN ? InputEvent::TouchDown
                    : e.type == SDL_FINGERUP   ? InputEvent::TouchUp
                                               : InputEvent::TouchMove;
            ev.finger = fingerKey(e.tfinger.touchId, e.tfinger.fingerId);
            ev.position = fingerToDrawable(e.tfinger.x, e.tfinger.y);
            out.push_back(ev);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is the device index; for a removed one below it is the
            // instance id. The two must not be swapped.
            openController(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The pad moves through menus as the arrows do, and B backs out as Escape does.
            if (Key k = padKey(e.cbutton.button); k != Key::None) {
                ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
                ev.key = k;
                out.push_back(ev);
                return;
            }
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
                ev.action = Action::Jump;
            else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_X)
                ev.action = Action::Ultimate;
            else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                ev.action = Action::Pause;
            else
                return;
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::ActionDown : InputEvent::ActionUp;
            out.push_back(ev);
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return;
            // The state changes only at the outer thresholds. Values of 9000, 17000, 12000 and
            // 7000 give nothing, ActionDown, nothing and ActionUp, so each press yields one down
            // and one up however many motion events arrive between them.
            if (!fireHeld_ && e.caxis.value >= kTriggerPress) {
                fireHeld_ = true;
                ev.type = InputEvent::ActionDown;
            } else if (fireHeld_ && e.caxis.value <= kTriggerRelease) {
                fireHeld_ = false;
                ev.type = InputEvent::ActionUp;
            } else {
                return;
            }
            ev.action = Action::Fire;
            out.push_back(ev);
            return;
        default:
            return;
    }
}

}  // namespace kv
