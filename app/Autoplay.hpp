#pragma once
#include "game/player/PlayerMotor.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace korvane {

// A simple pilot for demos and benchmarks: it looks a little way down the track and presses W
// to jump gaps, crates and traps, and keeps flapping at the flying levels.
class Autoplay {
public:
    explicit Autoplay(kv::ScriptedInput& input) : input_(input) {}
    void beforeFrame(kv::Engine& engine);

private:
    kv::ScriptedInput& input_;
    kv::Ref<PlayerMotor> robot_;  // looked up again only when a reload has replaced it
    bool held_ = false;
    int cooldown_ = 0;
};

}  // namespace korvane
