/*
 * Matches operations by exact name and picks the control's tint, where disabled wins over pressed
 * and pressed over hovered.
 */
#include "platform/ui/Selectable.hpp"

namespace kv {

bool Selectable::boundTo(std::string_view operation) const {
    for (const auto& op : boundOperations)
        if (op == operation) return true;
    return false;
}

glm::vec4 Selectable::tint() const {
    if (!isInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    return hovered_ ? highlightedColor : normalColor;
}

}  // namespace kv
