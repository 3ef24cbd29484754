/*
 * Reads the stored count again each frame, so a change made elsewhere shows without any
 * notification.
 */
#include "game/meta/OwnedCountButton.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"

namespace korvane {

void OwnedCountButton::update() {
    const int owned = get(count_);
    if (!button_) button_ = gameObject().getComponent<kv::Button>();
    kv::Button* button = button_.get();
    if (button) button->interactable = owned > 0;
    // shown_ starts at -1, so a count of 0 is still written the first time.
    if (auto* label = boost.get(); label && owned != shown_) {
        shown_ = owned;
        label->text = std::to_string(owned);
    }
    // Comes after the count has set interactable, so the key obeys this frame's count.
    if (shortcut != kv::Key::None && button && button->isInteractable() && kv::Input::getKeyDown(shortcut))
        for (auto& action : button->onClick) action();
}

}  // namespace korvane
