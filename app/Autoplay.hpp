#pragma once
#include "game/player/ActivatedSkills.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/world/EnemySpawn.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace korvane {

// A pilot for demos and benchmarks that plays through a player's own inputs: W jumps (gaps,
// crates, traps, low swords, items overhead), Space fires while an enemy is ahead, Q calls the
// thunder on a crowd, and the OK of an introduction or an announcement is pressed when it shows.
// In flight it holds a cruising height that passes under clouds and around swords.
class Autoplay {
public:
    explicit Autoplay(kv::ScriptedInput& input) : input_(input) {}
    void beforeFrame(kv::Engine& engine);

    // What lies ahead of the robot this frame, nearest first of each kind.
    struct Sight {
        int enemies = 0;             // within range of the guns
        float enemyDistance = -1, enemyHeight = 0;
        float giantDistance = -1, giantTop = 0;
        float swordDistance = -1, swordHeight = 0;
        float cloudDistance = -1, cloudBottom = 0;
        float itemDistance = -1, itemHeight = 0;
    };
    static Sight look(const kv::Engine& engine, glm::vec3 robot);

private:
    bool pressPanels(kv::Engine& engine);
    bool groundJump(const PlayerMotor& motor, const Sight& sight, int level);
    bool flap(const PlayerMotor& motor, const Sight& sight);
    void fire(bool on);
    void aim(kv::Engine& engine, float tiltDegrees);  // 0 lets go of the stick

    kv::ScriptedInput& input_;
    kv::Ref<PlayerMotor> robot_;  // these three are looked up again only when a reload has replaced them
    kv::Ref<EnemySpawn> spawner_;
    kv::Ref<ActivatedSkills> skills_;
    kv::Ref<kv::GameObject> pause_;
    bool jumpHeld_ = false, fireHeld_ = false, ultimateHeld_ = false;
    int cooldown_ = 0;
    bool aiming_ = false;
    glm::vec2 stickAt_{0};
};

}  // namespace korvane
