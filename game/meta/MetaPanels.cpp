/*
 * Shows and hides the menu's overlay panels; the open calls share only(), and the close calls
 * touch just their own panel.
 */
#include "game/meta/MetaPanels.hpp"

#include "game/common/SceneRefs.hpp"

namespace korvane {

void MetaPanels::only(const kv::Ref<kv::GameObject>& panel) {
    // Compares addresses, not contents, so the argument must be one of these three members; a copy
    // would hide all of them.
    for (const auto* p : {&shopPanel, &chestsPanel, &crownPanel}) show(*p, p == &panel);
}

void MetaPanels::openShop() { only(shopPanel); }
void MetaPanels::closeShop() { hide(shopPanel); }
void MetaPanels::openChests() { only(chestsPanel); }
void MetaPanels::closeChests() { hide(chestsPanel); }
void MetaPanels::openCrownChest() { only(crownPanel); }
void MetaPanels::closeCrownChest() { hide(crownPanel); }

}  // namespace korvane
