/*
 * Runs a timer that places a random item ahead of the robot, and also places items by name on
 * request. Both paths rely on aim() to set the spawn position first. The timer stands still while
 * the robot is dead or the level is above 30.
 */
#include "game/world/SpawnItems.hpp"

#include "game/common/Spawn.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"

namespace korvane {

void SpawnItems::start() {
    player = playerTransform = kv::findWithTag(tags::Player);
    if (auto* p = player.get()) _player = p->getComponent<PlayerMotor>();
    gmScript = gameObject().getComponent<GameManager>();
    random_.seed(kv::Random::next());
}

void SpawnItems::update() {
    const PlayerMotor* robot = _player.get();
    if (!robot || robot->died) return;
    if (auto* gm = gmScript.get(); gm && gm->dificultLevel > 30) return;
    spawnTimer += kv::Time::deltaTime();
    // Drawn anew every frame: an item comes no sooner than the shortest wait and surely by the longest.
    timeSpawn = random_.range(minTimeSpawn, maxTimeSpawn);
    aim();
    // With waits of 6 to 12, a timer at 9 passes about half of the draws, so items tend to come
    // well before 12.
    if (spawnTimer >= timeSpawn) {
        shieldAmount = 1;
        spawnShield();
        spawnTimer = 0;
    }
}

void SpawnItems::aim() {
    if (const PlayerMotor* robot = _player.get()) {
        const glm::vec3 p = robot->transform().position();
        // With longDistance 37 the item comes 40 ahead and 7 above the robot, at x 0 whatever the
        // robot's x.
        spawnPosShield = {0, p.y + 7, p.z + longDistance + 3};
    }
}

bool SpawnItems::place(std::string_view name) {
    aim();
    if (diamond && name == diamond.name) {
        spawn(diamond, {0, -0.3f, spawnPosShield.z});
        return true;
    }
    for (const kv::Prefab& item : items)
        if (item && item.name == name) {
            spawn(item, spawnPosShield);
            return true;
        }
    return false;
}

void SpawnItems::spawnShield() {
    if (items.empty()) return;
    itemCount = random_.range(0, int(items.size()));
    // An empty template places nothing, yet update() still resets the timer, so the full wait
    // starts over.
    if (items[size_t(itemCount)]) spawn(items[size_t(itemCount)], spawnPosShield);
}

}  // namespace korvane
