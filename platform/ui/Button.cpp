#include "platform/ui/Button.hpp"

namespace kv {

void Button::onPointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    // A handler may rewire the button (or hide it); run the list as it was at the click.
    auto handlers = onClick;
    for (auto& fn : handlers)
        if (fn) fn();
}

}  // namespace kv
