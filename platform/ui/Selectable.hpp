#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/PointerEvent.hpp"
#include "platform/ui/UiElement.hpp"

namespace kv {

// Base of the controls (button, slider, drop-down, text field, joystick). A pointer that lands
// on a control's label or icon acts on the control: the interface system sends pointer events
// to the nearest object at or above the hit that carries a control. The control's tint (pressed,
// disabled) colours everything drawn on its object.
class Selectable : public UiElement {
public:
    bool interactable = true;
    glm::vec4 normalColor{1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    glm::vec4 highlightedColor{1.12f, 1.12f, 1.12f, 1};  // under the mouse: a little lighter

    // The game operations this control reaches ("ComeBack", "pauseGame", "setVolume"): the name
    // by which the command line presses it and the dump reports it. Each control's bind() adds
    // one, together with its handler, so the name cannot drift from what the control does.
    std::vector<std::string> boundOperations;
    bool boundTo(std::string_view operation) const;

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // While a pointer that went down on it is held over it.
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    glm::vec4 tint() const;

    bool catchesPointer() const override { return true; }
    // Each frame a pointer that went down on the control is held (sliders and sticks follow it).
    virtual void onDrag(const PointerEvent&) {}

private:
    friend class UiSystem;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace kv
