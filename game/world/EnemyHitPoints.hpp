#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "game/world/WorldClone.hpp"

namespace kv {
class AudioClip;
class AudioSource;
}

namespace korvane {

class GameManager;
class countKilled;
class PlayerMotor;

// Hit points and death shared by ground robots (EnemyPoint) and giants (BigEnemyPoint): each
// projectile takes off what its tag and the chosen character are worth, read at every hit, and
// the death pays Battery, counts for the combo, bursts, sounds and floats its reward.
class EnemyHitPoints : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override { out.insert(out.end(), {&deadEffect, &deadSound, &bublePoint}); }
    GameManager* gameManager = nullptr;
    countKilled* countkilled = nullptr;
    kv::Prefab deadEffect, deadSound, bublePoint;
    bool Died = false;
    int reward = 1;
    int counter = 4;
    glm::vec3 bublePointOffsetPos{0.0f};
    int kind = 0;  // which robot or giant of its family this is
    const kv::AudioClip* hitSound = nullptr;  // played at every hit, unless the last knock still sounds
    // The scene's one voice for knocks, when it gives one: a volley landing on several enemies at once
    // then knocks once. Without it each enemy knocks on its own sound player.
    kv::Ref<kv::AudioSource> knockVoice;

    void onEnable() override;
    bool gone() const { return dead_; }

protected:
    // A projectile hit; true when the collider was one (it is destroyed, lethal or not).
    bool takeProjectile(kv::Collider& other);
    PlayerMotor* playerOf(kv::Collider& other) const;
    // The death, acted on once however many lethal hits came before it.
    void dieOnce();

private:
    bool dead_ = false;
    int fullCounter_ = -1;  // the template's hit points, for the clone's next life
};

// A ground robot's hit points; it dies at the next physics step.
class EnemyPoint : public EnemyHitPoints {
public:
    EnemyPoint() { counter = 4; }
    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerEnter(kv::Collider& other) override;
};

// A giant's hit points; it dies at the next frame. Touching the robot kills the robot, unless the
// speed boot is on: then the giant dies.
class BigEnemyPoint : public EnemyHitPoints {
public:
    BigEnemyPoint() { counter = 16; }
    void onEnable() override;
    void update() override;
    void onTriggerEnter(kv::Collider& other) override;
};

}  // namespace korvane
