#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.hpp"

namespace korvane {

// Something the command line can place into a run where the game would place it ("robot:3",
// "sword"): a name, the variants written after a colon (none, or e.g. "0".."5"), and how to place
// one of them in the running scene.
struct Spawnable {
    std::string name;
    std::vector<std::string> variants;
    // Places variant `index` (0 without variants); false when the scene has nothing to place it with.
    std::function<bool(kv::Engine&, int index)> place;
};

// Every spawnable thing, each family adding its own list.
const std::vector<Spawnable>& spawnables();
std::vector<Spawnable> enemySpawnables();
std::vector<Spawnable> itemSpawnables();

struct SpawnChoice {
    const Spawnable* kind = nullptr;
    int variant = 0;
};
// "robot:3" → the ground robots' entry, variant 3. False, with a message listing what exists,
// for an unknown name or variant.
bool parseSpawnable(std::string_view text, SpawnChoice& out, std::string& error);
// Every accepted spelling, for --help: "robot:0-5, giant:0-2, spike, ...".
std::string spawnableList();

}  // namespace korvane
