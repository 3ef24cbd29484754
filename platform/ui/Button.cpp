#include "platform/ui/Button.hpp"

namespace kv {

bool Button::boundTo(std::string_view operation) const {
    for (const auto& op : boundOperations)
        if (op == operation) return true;
    return false;
}

void Button::onPointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    // A handler may rewire the button (or hide it); run the list as it was at the click.
    auto handlers = onClick;
    for (auto& fn : handlers)
        if (fn) fn();
}

}  // namespace kv
