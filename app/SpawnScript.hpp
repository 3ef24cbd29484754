#pragma once
#include <string>
#include <vector>

#include "game/world/Spawnables.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

// A --spawn WHAT@FRAME of the command line.
struct SpawnAt {
    SpawnChoice what;
    std::string text;  // as written, for messages
    long frame = 0;
};

// Places the command line's --spawn things on their frames, where the game would place them.
class SpawnScript {
public:
    explicit SpawnScript(std::vector<SpawnAt> spawns) : spawns_(std::move(spawns)) {}
    // Called before frame `frame` (1 for the first frame of the run) runs.
    void beforeFrame(kv::Engine& engine, long frame);

    // A well-formed WHAT@FRAME naming something that can be spawned; false with a message otherwise.
    static bool parse(const std::string& text, SpawnAt& out, std::string& error);

private:
    std::vector<SpawnAt> spawns_;
};

}  // namespace korvane
