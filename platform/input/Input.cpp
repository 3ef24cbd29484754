/*
 * Answers the game's input queries by forwarding each one to the current InputSystem, and holds no
 * state of its own. Button queries first turn the name into an Action, while the rest pass their
 * arguments straight on. Results reflect the last InputSystem::beginFrame().
 */
#include "platform/input/Input.hpp"

#include "platform/input/Action.hpp"
#include "platform/input/InputSystem.hpp"

namespace kv {

namespace {
// Looked up anew on each call, since the current system changes as systems are made and destroyed;
// null when there is none.
InputSystem* sys() { return InputSystem::current(); }
}  // namespace

bool Input::getKey(Key key) { return sys() && sys()->key(key); }
bool Input::getKeyDown(Key key) { return sys() && sys()->keyDown(key); }
bool Input::getKeyUp(Key key) { return sys() && sys()->keyUp(key); }
bool Input::anyKeyDown() { return sys() && sys()->anyKeyDown(); }

bool Input::getMouseButton(int b) { return sys() && sys()->mouseButton(b); }
bool Input::getMouseButtonDown(int b) { return sys() && sys()->mouseButtonDown(b); }
bool Input::getMouseButtonUp(int b) { return sys() && sys()->mouseButtonUp(b); }
glm::vec2 Input::mousePosition() { return sys() ? sys()->mousePosition() : glm::vec2(0); }
float Input::mouseScrollDelta() { return sys() ? sys()->mouseScroll() : 0.f; }

float Input::getAxis(std::string_view name) { return sys() ? sys()->axis(name) : 0.0f; }

int Input::touchCount() { return sys() ? sys()->touchCount() : 0; }
Touch Input::getTouch(int index) { return sys() ? sys()->touch(index) : Touch{}; }

bool Input::getButton(std::string_view name) {
    Action a;
    // The order matters: a is set only when the name is known, and && stops before reading it
    // otherwise, so an unknown name gives false.
    return sys() && actionFromName(name, a) && sys()->action(a);
}
bool Input::getButtonDown(std::string_view name) {
    Action a;
    return sys() && actionFromName(name, a) && sys()->actionDown(a);
}
bool Input::getButtonUp(std::string_view name) {
    Action a;
    return sys() && actionFromName(name, a) && sys()->actionUp(a);
}

std::string_view Input::textInput() { return sys() ? sys()->text() : std::string_view(); }
void Input::setTextInputActive(bool active) {
    if (sys()) sys()->setTextInput(active);
}
bool Input::quitRequested() { return sys() && sys()->quitRequested(); }
bool Input::focusLost() { return sys() && sys()->focusLost(); }

}  // namespace kv
