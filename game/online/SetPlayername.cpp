/*
 * Enables the create button only while a name is typed, and on EnterName saves that name and shows
 * it from the saved state.
 */
#include "game/online/SetPlayername.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/state/Keys.hpp"

namespace korvane {

void SetPlayername::update() {
    if (auto* b = CreateButton.get()) b->interactable = PlayerName && !PlayerName->text().empty();
}

void SetPlayername::EnterName() {
    if (!PlayerName || PlayerName->text().empty()) return;
    set(keys::PlayerName, PlayerName->text());
    setText(SetPlayerName, get(keys::PlayerName));
}

}  // namespace korvane
