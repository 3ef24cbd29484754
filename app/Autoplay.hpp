#pragma once
#include "app/PilotPlan.hpp"
#include "app/PilotTrace.hpp"
#include "game/player/ActivatedSkills.hpp"
#include "game/player/JoystickPlayerExample.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/world/EnemySpawn.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace korvane {

// A pilot for demos, benchmarks and whole-run tests that plays through a player's own inputs:
// W jumps and flaps as its planner decides (gaps, crates, traps, swords, giants, clouds, items),
// Space fires while an enemy is ahead and the stick aims down at it from the air, Q calls the
// thunder on a crowd; it presses OK on introductions and announcements, buys a comeback when the
// Battery allows, restarts from the checkpoint when not, and continues at the end of the track.
// In the menu it presses PLAY; a tutorial it was sent to that way it skips, as a player may.
class Autoplay {
public:
    // With stopAtEnd the game quits once the end scene is reached: a headless whole run is over.
    explicit Autoplay(kv::ScriptedInput& input, bool stopAtEnd = false) : input_(input), stopAtEnd_(stopAtEnd) {}
    ~Autoplay() {
        if (trace_.on()) trace_.summary(planner_);
    }
    void beforeFrame(kv::Engine& engine);

    // What the pilot did, for the summary of a run.
    int comebacks() const { return comebacks_; }
    int restarts() const { return restarts_; }
    bool reachedEnd() const { return reachedEnd_; }

private:
    bool pressPanels(kv::Engine& engine);
    bool pressMenus(kv::Engine& engine);
    bool pressButton(kv::Engine& engine, const char* operation);
    void fire(bool on);
    void aim(kv::Engine& engine, float tiltDegrees);  // 0 lets go of the stick

    kv::ScriptedInput& input_;
    kv::Ref<PlayerMotor> robot_;  // these are looked up again only when a reload has replaced them
    kv::Ref<EnemySpawn> spawner_;
    kv::Ref<ActivatedSkills> skills_;
    kv::Ref<kv::GameObject> pause_;
    kv::Ref<JoystickPlayerExample> stick_;
    pilot::View view_;
    pilot::Planner planner_;
    PilotTrace trace_;
    bool jumpHeld_ = false, fireHeld_ = false, ultimateHeld_ = false;
    bool aiming_ = false;
    bool stopAtEnd_ = false, reachedEnd_ = false;
    bool fromMenu_ = false;  // it pressed PLAY itself, so it also takes the way from the tutorial back
    int comebacks_ = 0, restarts_ = 0;
    glm::vec2 stickAt_{0};
};

}  // namespace korvane
