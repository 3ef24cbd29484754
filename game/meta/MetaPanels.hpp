#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// The menu's panels that open over the pages: the boost shop, the reward chests and the crown
// chest. Opening one closes the others.
class MetaPanels : public kv::Component {
public:
    kv::Ref<kv::GameObject> shopPanel, chestsPanel, crownPanel;

    void openShop();
    void closeShop();
    void openChests();
    void closeChests();
    void openCrownChest();
    void closeCrownChest();

private:
    void only(const kv::Ref<kv::GameObject>& panel);
};

}  // namespace korvane
