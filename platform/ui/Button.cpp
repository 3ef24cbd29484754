#include "platform/ui/Button.hpp"

namespace kv {

void Button::onPointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    // A handler may rewire the button (or hide it): the list as it was at the click runs from a
    // list of its own. Moved out, not copied, as a copy of a bound handler allocates on every click;
    // what a handler binds meanwhile stays bound, after the handlers that were there.
    std::vector<std::function<void()>> handlers = std::move(onClick);
    onClick.clear();
    for (auto& fn : handlers)
        if (fn) fn();
    for (auto& fn : onClick) handlers.push_back(std::move(fn));
    onClick = std::move(handlers);
}

}  // namespace kv
