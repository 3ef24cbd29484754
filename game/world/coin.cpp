#include "game/world/coin.hpp"

#include "game/state/Keys.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

void coin::update() {
    if (auto* label = gameObject().getComponent<kv::Text>()) {
        const int banked = get(keys::COINS);
        // Rewritten only on change: the label is read every frame and the text owns its memory.
        if (banked != shown_) {
            shown_ = banked;
            label->text = std::to_string(banked);
        }
    }
}

}  // namespace korvane
