/*
 * Asks UiLayout for the object's frame and falls back to a default one.
 */
#include "platform/ui/UiRect.hpp"

#include "platform/ui/UiLayout.hpp"

namespace kv {

UiFrame UiRect::frame() const {
    UiFrame f;
    if (!UiLayout::frameOf(gameObject(), f)) return UiFrame{};
    return f;
}

}  // namespace kv
