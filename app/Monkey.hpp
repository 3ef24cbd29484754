#pragma once
#include <random>
#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

// Random extra presses on top of the pilot, for soaking: now and then one of the buttons shown
// this frame, one of the run's controls, or a drag of a shown slider or of the roster's turning
// robot, fed through the same script as the command line's --press, --hold and --drag, so a
// failing seed replays exactly.
class Monkey {
public:
    Monkey(unsigned long long seed, InputScript& script) : rng_(seed), script_(script) {}
    void beforeFrame(kv::Engine& engine, long frame);

    // Every drag it has made, in order (what a test or a replay needs to follow it).
    const std::vector<ScriptedAction>& drags() const { return drags_; }

private:
    bool chooseDrag(kv::Engine& engine, ScriptedAction& a);

    std::mt19937_64 rng_;
    InputScript& script_;
    std::vector<std::string> choices_;
    std::vector<ScriptedAction> drags_;
};

// Fails a soak that stops moving: in a run, with no panel waiting for the player, the distance,
// the level or the scene must change at least every `limit` seconds of game time.
class StuckWatch {
public:
    explicit StuckWatch(float limitSeconds) : limit_(limitSeconds) {}
    // False (once) when the run has stood still too long; `why` then says where.
    bool afterFrame(kv::Engine& engine, float dt, std::string& why);

private:
    float limit_, still_ = 0;
    std::string scene_;
    int level_ = -1;
    float distance_ = -1;
    bool reported_ = false;
};

}  // namespace korvane
