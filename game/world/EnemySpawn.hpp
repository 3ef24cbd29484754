#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/common/ChildSlots.hpp"
#include "game/world/SpawnSchedule.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

class GameManager;
class PlayerMotor;

// Children of the introduction panel that the spawner reads.
KORVANE_CHILD_SLOTS(IntroPanelSlot, Title = 2, Description, Icons, Ok)
// Children of the panel's icon group; the robot is the look shown when an enemy brings no icon.
KORVANE_CHILD_SLOTS(IntroIconSlot, Sword, Cloud = 2, Robot)

// Decides what attacks the running robot, when and how many: one timer per kind, compared every
// frame with the thresholds of the current level; a batch is placed a fixed distance ahead of the
// robot. The first meeting with each kind opens an introduction panel that slows the game to 5 %
// until OK is pressed, once per installation.
class EnemySpawn : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override {
        for (const auto* kinds : {&enemy, &giantEnemy, &spikeToSpawn})
            for (const kv::Prefab& p : *kinds) out.push_back(&p);
        out.insert(out.end(), {&cloudToSpawn, &birdToSpawn});
    }
    // Templates and settings
    std::vector<kv::Prefab> enemy;       // ground robots by kind, 0 to 5
    std::vector<kv::Prefab> giantEnemy;  // giants by kind, 0 to 2
    std::vector<kv::Prefab> spikeToSpawn;
    kv::Prefab cloudToSpawn;
    kv::Prefab birdToSpawn;
    float longDistance = 35;
    kv::Ref<kv::GameObject> parentNotifEnemyDesc;
    kv::Prefab notifEnemyDesc;
    int maxShowNed = 2;

    // Timers and batch sizes
    float spawnTimer = 0, spawnTimerGiant = 0, spawnTimerSpike = 0, spawnTimerBird = 0, spawnTimerCloud = 0;
    int enemies = 0, giantEnemies = 1, countSpike = 0, countBird = 0, countCloud = 0;

    // Where things appear, recomputed each frame from the robot
    float posX = 0;
    glm::vec3 spawnPos{0.0f}, spawnPosGiant{0.0f}, spawnSpikePos{0.0f}, spawnCloudPos{0.0f}, spawnBirdPos{0.0f};
    float newposspikeZ = 0, newposCloudZ = 0;
    glm::vec3 newPosBird{0.0f};
    int randomenemy = 0;
    int GiantRobonumber = 0;
    kv::Ref<kv::GameObject> newEnemy, newGiantEnemy, newNotif;

    // Per-scene show counters of the eleven introductions
    int countRobot1 = 0, countRobot2 = 0, countRobot3 = 0, countRobot4 = 0, countRobot5 = 0, countRobot6 = 0;
    int countShowNedGiant = 0, countShowNedGiant1 = 0, countShowNedGiant2 = 0, countShowNedBird = 0,
        countShowNedCloud = 0;

    bool playnotifEnemyDesc = false;
    float playTimerNed = 0;
    kv::Ref<kv::Button> okayButton;

    kv::Ref<kv::GameObject> player;
    kv::Ref<PlayerMotor> _player;
    GameManager* gmScript = nullptr;

    static constexpr float kIntroTimeScale = 0.05f;
    static constexpr float kIntroLifetime = 4.0f;
    static constexpr float kOkArmDelay = 0.1f;
    static constexpr float kRelayDelay = 3.0f;
    static constexpr float kFarthestOffset = 160.0f;  // spike and cloud offsets start again past it

    void start() override;
    void update() override;

    // One object per call; the frame step calls them in loops of the batch size.
    void spawnEnemy();
    void spawnGiantEnemy();
    void spawnSpike();
    void spawnBird();
    void spawnCloud();
    // Places a ground robot or giant of a given kind where the spawner would (the command line's
    // --spawn); the introduction comes as it would for a drawn kind.
    void placeEnemy(int kind);
    void placeGiant(int kind);
    // The spawn points from the robot's position now (the frame step does this first).
    void refreshSpawnPoints();

    void SmallEnemyIntro1();
    void SmallEnemyIntro2();
    void SmallEnemyIntro3();
    void SmallEnemyIntro4();
    void SmallEnemyIntro5();
    void SmallEnemyIntro6();
    void notifDescGiant();
    void notifDescGiant1();
    void notifDescGiant2();
    void notifDescBird();
    void notifDescCloud();
    void notifDesc();
    void closeNotifDesc();  // the OK button's action, live once the button is armed

    // The delayed relays, run by name three seconds of game time after being scheduled.
    void aa() { notifDescGiant(); }
    void aaa() { notifDescGiant1(); }
    void aaaa() { notifDescGiant2(); }
    void BBBB() { notifDescBird(); }
    void CCC() { notifDescCloud(); }

    // The introduction on screen, for the dump and the pilot.
    bool introOpen() const;
    std::string introTitle() const;
    std::string introDescription() const;
    bool introArmed() const;

    void onDestroy() override;

private:
    friend class KeptPanel;
    void introduce(Introduction which);
    void applySchedule(const SpawnSchedule& s);
    void runRule(const SpawnRule& rule, float& timer, int& batch, void (EnemySpawn::*place)());
    void closeExpired();
    void closePanel(kv::GameObject* panel);
    void armLater(kv::GameObject& panel);
    kv::GameObject& buildPanel();
    kv::GameObject* takeKeptPanel();
    void forgetPanel(kv::GameObject& panel);
    kv::GameObject* newestPanel() const;

    struct OpenPanel {
        kv::Ref<kv::GameObject> panel;
        double closesAt;  // game time at which it goes by itself
    };
    std::vector<OpenPanel> openPanels_;  // oldest first; OK closes the oldest
    // Panels built ahead or closed, put away (parked) for the next introduction.
    std::vector<kv::GameObject*> keptPanels_;
    size_t panelsBuilt_ = 0;
    static constexpr size_t kPanelsAhead = 2;  // kinds met together open theirs in one frame
};

}  // namespace korvane
