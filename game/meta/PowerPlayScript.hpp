#pragma once
#include <array>

#include <glm/glm.hpp>

#include "game/common/ChildSlots.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// A chest of the grid: first the closed chest, then what it holds, shown once it is opened.
KORVANE_CHILD_SLOTS(CrownChestSlot, Closed, Contents)
// What an opened chest holds: the Battery picture, the amount and the sticker.
KORVANE_CHILD_SLOTS(CrownContentsSlot, BatteryPicture, Amount, Sticker)

// The crown chest: three crowns open three of nine chests. One chest holds a sticker the player
// has not collected yet, the others a little Battery; every visit deals them anew.
class PowerPlayScript : public kv::Component {
public:
    static constexpr int kStickers = 9;
    static constexpr int kCrowns = 3;
    static inline PowerPlayScript* instance = nullptr;

    kv::Ref<kv::GameObject> Crown;  // the crown row: three crown images as its first children
    kv::Ref<kv::GameObject> chestGrid;
    kv::Ref<kv::GameObject> WhenCrownnotOpen;
    kv::Ref<kv::GameObject> PopUpPanel;
    int SelectedChestForSI = 0;
    int SelectedSI = 0;
    int SelectedChest = 0;
    bool AllStickerNotOpen = false;
    glm::vec4 Crownopen{1, 0.8f, 0.2f, 1}, CrownNotOpen{0.3f, 0.3f, 0.35f, 1};
    int GetButtonClickCount = 0;
    int newplyr = 0;
    kv::Ref<kv::GameObject> ActiveButton, CollectButton;
    std::array<glm::vec4, kStickers> stickerPictures{};

    void start() override;
    void update() override;
    void onDestroy() override;

    void ActionOnSelectedChest(int id);
    void ActiveButtonClick();
    void CollectButtonClick();
    void GetCrownButtonClick();

    void SetDataInChest();
    void CheckForOpenItem();
    kv::Routine MyFunction(int id);
    void NowClose();
    void NowClose1();

    kv::GameObject* chest(int id) const;
    bool opened(int id) const;
};

}  // namespace korvane
