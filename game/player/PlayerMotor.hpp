#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/render/Material.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

class GameManager;
class SoundManager;

// The robot's controller: runs it forward at its level's speed, keeps it on its lane, applies
// gravity, jumps and flies, plays its dust and sounds, reacts to what touches it, and hands its
// death to the run controller.
class PlayerMotor : public kv::Component {
public:
    static inline PlayerMotor* _instance = nullptr;

    // Movement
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

    // Timed states. Their pick-ups and notices come with the power-ups; the movement already
    // honours the flags.
    bool shieldActive = false;
    bool SSActive = false;
    bool FlySkillItem = false;
    bool attackFly = false;

    // Health and the hurt flash
    kv::Ref<kv::Image> Healthbar;
    kv::Ref<kv::GameObject> HealthbarAnimaiton;
    std::vector<std::shared_ptr<kv::Material>> mat1;
    int cn = 0;

    void start() override;
    void update() override;
    void onTriggerEnter(kv::Collider& other) override;

    void Jump();
    void speedUp();
    void Swipe();
    void FillHelthbar();
    void AA();
    void BB();
    void killAllEnemy();
    float health() const;

private:
    void pose(bool run, bool jump, bool jumpFly);  // the robot's three movement animations
    void deathSteps();
    void endOfTrack();
    void runDust();
    void landingDust(const kv::Prefab& dust);
    void flightDisplay(int level);
    void trapWear();
    void destroyEnemies();
    int level() const;
    bool grounded() const;

    bool deathCounted_ = false;
    kv::Ref<kv::GameObject> pointKilled_;
    glm::vec2 swipeStart_{0.0f};
};

}  // namespace korvane
