#pragma once
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/common/ChildSlots.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/render/Material.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

class GameManager;
class ListNotifiationsHorizontal;
class SoundManager;
class countKilled;

// The robot's children, by position. Wings holds one set per character, in character order.
KORVANE_CHILD_SLOTS(RobotChild, Shield, Model, Feet, Wings, SpeedBoot, StormCloudEffect, Speed, Ultimate)
// The flight display (haveSpell[0]): its looks sit at child 4; the ready look carries the flap count.
KORVANE_CHILD_SLOTS(FlightDisplayChild, Looks = 4)
KORVANE_CHILD_SLOTS(FlightLooksChild, Ready, Spent)
KORVANE_CHILD_SLOTS(FlightReadyChild, Count)

// The robot's controller: runs it forward at its level's speed, keeps it on its lane, applies
// gravity, jumps and flies, plays its dust and sounds, reacts to what touches it, and hands its
// death to the run controller. One class, its steps in files by concern:
//   PlayerMotor.cpp    start, the frame's order, contacts, death, the end of the track
//   PlayerMovement.cpp speed by level, jumps and flight, the flight display, dust, swipes
//   PlayerPowers.cpp   the timed powers (shield, boot, wings, a cloud's hit) and stored boosts
//   PlayerHealth.cpp   the health bar and the hurt flash
//   PlayerWeapons.cpp  what the robot does to enemies
class PlayerMotor : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override {
        out.insert(out.end(), {&jumpEffect, &litleJumpEffect, &runEffect, &superRunEffect, &shieldEffect, &thunderEffect,
                               &lightUltimate, &soundThunder, &bublePoint, &soundMoonbeamEffect});
    }
    static inline PlayerMotor* _instance = nullptr;

    // Movement (PlayerMovement.cpp)
    kv::Ref<kv::CharacterMover> controller;
    glm::vec3 moveVector{0.0f};
    float gravityScale = 2;
    float speed = 7;
    float currentSpeed = 7;
    float jumpForce = 11;
    float currentJumpforce = 11;
    int currentJump = 1;
    int max_jump = 7;
    int canFly = 5;
    int countFly = 5;
    // The highest the robot flies: the scene sets it where its camera still shows the track
    // under the robot (flaps above it only hold the height). None by default.
    float flightCeiling = std::numeric_limits<float>::infinity();
    std::string countFlyText;
    int jumpEffectTime = 0;
    float runEffTime = 0;
    bool shotGiant = false;
    bool endGamePlayer = false;
    bool died = false;
    int choosedNumCharacter = 0;
    kv::Ref<kv::Animator> animator, wingsAnim;
    bool wingsAnimExpired = false;
    std::vector<kv::Ref<kv::GameObject>> haveSpell;
    kv::Ref<kv::GameObject> displaySpell;
    kv::Prefab jumpEffect, litleJumpEffect, runEffect, superRunEffect;
    GameManager* gmScript = nullptr;
    kv::Ref<SoundManager> soundManager;

    // Timed states (PlayerPowers.cpp): the shield, the speed boot, the wings and a black cloud's
    // hit. Pick-ups and clouds switch them on through these fields; each shows its countdown and
    // ends by itself.
    bool shieldActive = false;
    float durationShield = 5;
    float timeShield = 5;
    kv::Ref<kv::Animator> shieldAnim;
    bool SSActive = false;
    float superSpeed = 6;
    float superSpeedDuration = 5;
    float superSpeedTimer = 5;
    kv::Ref<kv::Image> SpeedSountDown;
    bool FlySkillItem = false;
    float itemFlyTimer = 0;
    kv::Ref<kv::Image> FlyCoundDown;
    float flySpeed = 3;
    bool attackFly = false;
    float getFlyTimer = 5;
    float attackDuration = 5;
    int countCloud = 0;
    float decreaseSpeed = -4;
    std::vector<kv::Ref<kv::GameObject>> listShieldlNotif, listBootlNotif, listWingslNotif, listCloudlNotif;
    kv::Ref<ListNotifiationsHorizontal> getNotif;
    kv::Ref<kv::GameObject> getNotifObj;
    int getListCountNotif = 0;
    std::string itemName = "Boot";
    kv::Prefab shieldEffect;

    // Health and the hurt flash (PlayerHealth.cpp)
    kv::Ref<kv::Image> Healthbar;
    kv::Ref<kv::GameObject> HealthbarAnimaiton;
    std::vector<std::shared_ptr<kv::Material>> mat1;
    int cn = 0;

    // The ultimates (PlayerUltimate.cpp). The thunder attack runs while a charge ("Thunder") is held and a request is
    // pending; thunder pick-ups fill the gauge, and a full gauge becomes a charge.
    bool ultimate = false;
    float timerUltimate = 0;
    float coolDownUltimate = 0;
    std::array<kv::Ref<kv::GameObject>, 3> unltimateButtons;  // thunder, fireball, moonbeam
    std::vector<kv::Ref<kv::Image>> countDownUltimateUI;      // entry 0 shows the gauge
    std::vector<kv::Ref<kv::GameObject>> countDownUltimateUIAnim;  // entry 0: a charge is ready
    kv::Prefab thunderEffect, lightUltimate, soundThunder, bublePoint, soundMoonbeamEffect;
    glm::vec3 thunderPointOffsetPos{0.0f};

    // The frame (PlayerMotor.cpp)
    void start() override;
    void update() override;
    void onTriggerEnter(kv::Collider& other) override;

    // Movement
    void Jump();
    void speedUp();
    void Swipe();

    // Timed states
    void Power();       // spends a stored speed boost
    void Powerwing();   // spends a stored pair of wings
    void getNotifSpell();
    void SuperSpeedActive();
    void decreaseSpeedActive();
    void flySpeedActive();

    // Health
    void FillHelthbar();
    void AA();
    void BB();
    float health() const;

    // Weapons (PlayerWeapons.cpp)
    void killAllEnemy();
    // Ultimates (PlayerUltimate.cpp)
    void zeusUltimate();
    void fireBallUltimate();
    void moonbeamUltimate();
    void zeusUltimateEffect();
    void fireBallUltimateEffect();
    void moonbeamUltimateEffect();

private:
    // The frame
    void pose(bool run, bool jump, bool jumpFly);  // the robot's three movement animations
    void deathSteps();
    void endOfTrack();
    int level() const;
    bool grounded() const;
    // Movement
    void runDust();
    void holdUnderCeiling();
    void landingDust(const kv::Prefab& dust);
    void landingSound(bool onGround, float dt);
    void flightDisplay(int level);
    // Timed states
    void dropGoneNotices();
    void shieldStep(float dt);
    void bootStep(float dt);
    void wingsStep(float dt);
    void cloudStep(float dt);
    void powerBurst();
    // Health
    void trapWear();
    void hurtLook(bool on);
    // Weapons
    void destroyEnemies();
    // Ultimates
    void ultimateSteps(float dt);
    void thunderAttack(float dt);

    bool deathCounted_ = false;
    kv::Ref<kv::GameObject> pointKilled_;
    kv::Ref<countKilled> killCounter_;
    glm::vec2 swipeStart_{0.0f};
    float airTime_ = 0;  // game seconds since the feet last touched the ground
    // Where the animators' per-frame names are (run, jump, jumpFly; the shield's Play, Stop, Expired).
    std::array<kv::Animator::Lookup, 3> poseLooks_, shieldLooks_;
    std::array<kv::Animator::Lookup, 2> wingsLooks_;  // its Play and Stop
    kv::Animator::Lookup powerJumpLook_;
};

}  // namespace korvane
