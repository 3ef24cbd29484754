#pragma once
#include <array>
#include <string>

#include "game/common/ChildSlots.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

class PlayerMotor;
class theme;
class ActivatedSkills;
class ListNotifiationsHorizontal;
class CameraShake;

// Children the run controller reads by position.
KORVANE_CHILD_SLOTS(LevelNotificationChild, Back, Level, Checkpoint)
KORVANE_CHILD_SLOTS(PauseChild, PauseButton, Paused)
KORVANE_CHILD_SLOTS(ComebackChild, Title, Hint, ComeBackButton, Countdown)

// What can hold the run still. The player's pause belongs to the pause toggle; each panel holds
// the run while it is up, and the connection watch while the server is gone. Only whoever took a
// hold releases it, and the run moves again only when nothing holds it (GameManagerPause.cpp).
enum class RunHold { Player, Announcement, Introduction, EndPanel, Connection, Count };

// The run controller: level ladder, distance, the run's Battery, level-ups, the level
// notification, and the run's end (death, comeback, restart, pause, end panel).
class GameManager : public kv::Component {
public:
    static inline GameManager* instance = nullptr;

    // Progress of the run
    int dificultLevel = 1;
    int maxDificultLevel = 100;
    float countDistance = 0;
    float distanceToNextLevel = 10;
    int levelNow = 1;
    int currentLevel = 1;
    int countCoin = 0;
    float pos = 0;
    bool countPaused = false;
    bool levelUpPanel = false;
    float framer = 0;
    float maxValue = 0;
    float t = 0;

    // Death, comeback and restart
    float timeDeadEffect = 0;
    float timeComeback = 4;
    bool timerComeback = false;
    int buyBackPrice = 0;
    bool comeBackIsReal = false;
    int countStartAdd = 0;
    int totalCoins = 0;
    std::string setLevelCategory = "No";
    bool endAllPanel = false;
    int getCountRestartButton = 0, countRestartButton = 0;
    int getCountComeback = 0, countComeback = 0;
    int counter = 0;

    // Collaborators found at start
    theme* themes = nullptr;
    ActivatedSkills* activatedSkillsScript = nullptr;
    kv::Ref<PlayerMotor> _player;
    kv::Ref<CameraShake> cameraShake;
    kv::Ref<ListNotifiationsHorizontal> notifSpell;

    // Scene wiring
    kv::Ref<kv::GameObject> BuyButton, fadeObject, gameOverUI, newBestUI, Chest, gamePlayUi, shareBtn;
    kv::Ref<kv::GameObject> ComebackSection, notEnoughSection, levelNotification;
    kv::Ref<kv::Text> distanceText, coins, levelText, level, testCurrentLVL, Thunder;
    kv::Ref<kv::Text> comebackPrice, notEnoughTextTitle, notEnoughText;
    kv::Ref<kv::Text> lastDistanceText, lastCoinsText, levelGameOverUI;
    kv::Prefab deadEffectPlayer_1, deadEffectPlayer_2;

    void start() override;
    void update() override;
    void onDestroy() override;

    // Operations bound to buttons or called by the player and the spawner
    void savePoint();
    void DeadEffect();
    void buybackPrices();
    void GameOver();
    void ComeBack();
    void closePricesNotEnough();
    void RestartLevel();
    void pauseGame();  // the player's toggle; a panel that holds the run makes it do nothing
    void endPanelShow();
    void endPanelHide();
    void finishGame();

    // One operation per row of the level table; nothing in the game calls them.
    void CheckPointFirts() { applyRow(1); }
    void CheckPointFive() { applyRow(5); }
    void CheckPointTen() { applyRow(10); }
    void CheckPointFiveTen() { applyRow(15); }
    void CheckPointTwenty() { applyRow(20); }
    void CheckPointTwentyFive() { applyRow(25); }
    void CheckPointLastGame() { applyRow(30); }
    void comeBackLvl2() { applyRow(2); }
    void comeBackLvl3() { applyRow(3); }
    void comeBackLvl4() { applyRow(4); }
    void comeBackLvl6() { applyRow(6); }
    void comeBackLvl7() { applyRow(7); }
    void comeBackLvl8() { applyRow(8); }
    void comeBackLvl9() { applyRow(9); }
    void comeBackLvl11() { applyRow(11); }
    void comeBackLvl12() { applyRow(12); }
    void comeBackLvl13() { applyRow(13); }
    void comeBackLvl14() { applyRow(14); }
    void comeBackLvl16() { applyRow(16); }
    void comeBackLvl17() { applyRow(17); }
    void comeBackLvl18() { applyRow(18); }
    void comeBackLvl19() { applyRow(19); }
    void comeBackLvl21() { applyRow(21); }
    void comeBackLvl22() { applyRow(22); }
    void comeBackLvl23() { applyRow(23); }
    void comeBackLvl24() { applyRow(24); }
    void comeBackLvl26() { applyRow(26); }
    void comeBackLvl27() { applyRow(27); }
    void comeBackLvl28() { applyRow(28); }
    void comeBackLvl29() { applyRow(29); }

    void holdRun(RunHold by);
    void releaseRun(RunHold by);
    bool runHeldBy(RunHold by) const { return holds_[size_t(by)]; }
    bool panelHoldsTheRun() const;  // an announcement, an introduction, the end panel or the lost connection's

    void applyRow(int level);
    void levelUp();
    int themeColor() const;

private:
    void chooseStartingRow();
    void advanceLevelNotification();
    void updateComebackTexts();
    void deathSequence();
    bool playerDead() const;
    void applyHolds();

    kv::Ref<kv::Animator> notificationAnimator_, checkpointAnimator_;
    kv::Ref<kv::AudioSource> notificationSound_;
    kv::Ref<kv::GameObject> checkpointPanel_;
    kv::Ref<kv::GameObject> pause_;  // found at start: it is hidden, and no longer found, under a panel
    bool comebackGranted_ = false;
    std::array<bool, size_t(RunHold::Count)> holds_{};
};

}  // namespace korvane
