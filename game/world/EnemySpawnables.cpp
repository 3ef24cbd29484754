/*
 * Builds the entries that let an enemy be placed by name, each pairing a name and its variants
 * with an action. An action finds the EnemySpawn component when it runs, not when the list is
 * built, and returns false if there is none.
 */
#include "game/world/EnemySpawn.hpp"
#include "game/world/Spawnables.hpp"

namespace korvane {

namespace {
template <class Place>
Spawnable onSpawner(std::string name, std::vector<std::string> variants, Place place) {
    return {std::move(name), std::move(variants), [place](kv::Engine& e, int index) {
                EnemySpawn* spawner = e.findComponent<EnemySpawn>();
                if (!spawner) return false;
                // Runs before the placement so the enemy goes to spawn points refreshed for this
                // call.
                spawner->refreshSpawnPoints();
                place(*spawner, index);
                return true;
            }};
}
}  // namespace

std::vector<Spawnable> enemySpawnables() {
    return {
        onSpawner("robot", {"0", "1", "2", "3", "4", "5"}, [](EnemySpawn& s, int k) { s.placeEnemy(k); }),
        onSpawner("giant", {"0", "1", "2"}, [](EnemySpawn& s, int k) { s.placeGiant(k); }),
        onSpawner("spike", {}, [](EnemySpawn& s, int) { s.spawnSpike(); }),
        onSpawner("sword", {}, [](EnemySpawn& s, int) { s.spawnBird(); }),
        onSpawner("cloud", {}, [](EnemySpawn& s, int) { s.spawnCloud(); }),
    };
}

}  // namespace korvane
