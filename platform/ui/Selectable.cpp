#include "platform/ui/Selectable.hpp"

namespace kv {

glm::vec4 Selectable::tint() const {
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

}  // namespace kv
