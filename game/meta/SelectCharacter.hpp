#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

class SettingsMenu;
class LoadingBarScript;

// The character roster: pick the robot to run with, unlock the two that start locked, upgrade
// each from level 1 to 3 for Battery, and start the game. Every purchase reads the balance,
// compares with "at least" and writes the new balance back at once.
class SelectCharacter : public kv::Component {
public:
    // Children by position of the scene parts the roster drives.
    enum CardChild : size_t { kSelectionMarker = 0, kPortrait = 1, kLockIcon = 2 };
    // A detail panel is its robot's group under Details: the lock cover, then the upgrade panel.
    enum DetailChild : size_t { kDetailLock = 0, kUpgradePanel = 1 };
    enum DialogChild : size_t { kMessage = 0, kFirstButton = 1, kSecondButton = 2 };
    enum UnlockedChild : size_t { kUnlockedMessage = 0, kPictureRevi = 1, kPictureVaze = 2 };
    enum UpgradePanelChild : size_t { kPrice = 0, kPriceUnit = 1, kBuy = 2, kDescription = 3 };
    // The model's parts group (its first child's first child).
    enum ModelPart : size_t {
        kShoulderPiece = 0, kShoulderMount = 1, kNewRightGun = 2, kRightGunMount = 3, kNewLeftGun = 4,
        kLeftGunMount = 5
    };

    // The H key re-locks Vaze Dudi: a development aid, off in what a player runs.
    static inline bool developerKeys =
#ifdef NDEBUG
        false;
#else
        true;
#endif

    int amountCharacter = 3;
    std::vector<kv::Ref<kv::GameObject>> addedCharacterList;
    std::vector<kv::Prefab> characterDisplay;
    std::vector<kv::Ref<kv::GameObject>> addcharacterDisplay;
    int selectedNumberCharacter = 0;
    int selectNumberCharacter = 0;
    std::vector<kv::Ref<kv::GameObject>> characterDetail;
    std::string NameChar;
    kv::Ref<kv::GameObject> uiConfirmation;
    int batterySnapshot = 0;
    kv::Ref<SettingsMenu> setMenu;
    kv::Ref<kv::GameObject> GameManager;
    int stageLevel = 0;
    kv::Ref<kv::GameObject> uiUnlocked;
    kv::Ref<kv::GameObject> buttonPlay;
    kv::Ref<LoadingBarScript> loadingScript;
    kv::Prefab effectBuydisplay;
    kv::Ref<kv::GameObject> Details;
    kv::Ref<kv::GameObject> Shoulder, RightSho, LeftSho;
    kv::Ref<kv::GameObject> rightHandGun, rightHandGunTarget, LeftHandGun, LeftHandGunTarget;
    kv::Ref<kv::GameObject> leftoldgun, rightoldgun;
    bool Level2Upgrade = false;
    bool Level3Upgrade = false;
    kv::Ref<kv::GameObject> PPlayer;

    void start() override;
    void update() override;

    void selectCharacter(int selectNum);
    void SelectButton();
    void buyConfirmation();
    void BuyIt();
    void CancelConfirmation();
    void hideUiUnlocked();
    void UpgradeCharacter(int RobotNumber);

    // The upgrade panel of a robot, for the dump and the tests.
    kv::GameObject* upgradePanel(int index) const;

private:
    void prepareCharacters();
    void unlockedCharacter();
    void SetUpgradeButton();
    void BatteryNotEnough();
    void SelectObjectForLevel2();
    void SelectObjectForLevel3();
    void CC();
    void finishPanel(int index);
    void showDialog(const std::string& message, bool secondButton, const std::string& secondCaption = {});
    int shortPrice_ = 0;  // what the last refused upgrade would have cost
    void levelIndicator();
    kv::GameObject* storedModel() const;
};

}  // namespace korvane
