#include "game/world/SpawnItems.hpp"
#include "game/world/Spawnables.hpp"

namespace korvane {

namespace {
// The item templates by the names the command line gives their kinds.
constexpr const char* kItemTemplates[] = {"itemShield", "itemShoe", "itemWings", "itemThunder", "itemHealth"};

bool placeItem(kv::Engine& e, std::string_view name) {
    SpawnItems* spawner = e.findComponent<SpawnItems>();
    return spawner && spawner->place(name);
}
}  // namespace

std::vector<Spawnable> itemSpawnables() {
    return {
        {"item", {"shield", "boot", "wings", "thunder", "health"},
         [](kv::Engine& e, int kind) { return placeItem(e, kItemTemplates[kind]); }},
        {"diamond", {}, [](kv::Engine& e, int) { return placeItem(e, "Diamond"); }},
    };
}

}  // namespace korvane
