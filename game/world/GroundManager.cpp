#include "game/world/GroundManager.hpp"

#include <algorithm>

#include "game/common/SceneLookup.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"

namespace korvane {

int GroundManager::randomBelow(int count) {
    if (count < 2) return 0;
    int index = kv::Random::range(0, count);
    while (index == lastPrefabIndex) index = kv::Random::range(0, count);
    lastPrefabIndex = index;
    return index;
}

void GroundManager::start() {
    gmScript = gameObject().getComponent<GameManager>();
    activeTiles.clear();
    activeTiles.reserve(size_t(std::max(amnTilesOnScreen, 0)) + 1);
    playerTransform = findTagged(tags::Player);
    for (int i = 0; i < amnTilesOnScreen; ++i) SpawnTile(i < 2 ? 0 : -1);
    // Never two tiles of a kind in a row: of those on the track (and the one leaving in the frame
    // its successor is laid) at most every other one is of any kind. With that many of each built
    // now, the track builds nothing for the rest of the run.
    const size_t most = size_t(std::max(amnTilesOnScreen, 0) + 2) / 2;
    for (size_t k = 0; k < mainTiles.size(); ++k) tiles_.prewarm(mainTiles[k], k, most);
}

void GroundManager::SpawnTile(int index) {
    kv::GameObject* tile = nullptr;
    if (level >= 31) {
        if (!finishTile) return;
        tile = &kv::instantiate(finishTile, &gameObject());
    } else {
        const bool chosen = index != -1;
        if (!chosen) {
            if (level <= 4)
                index = RandomGroundIndexEasyLevel();
            else if (level <= 9)
                index = RandomGroundIndexMediumLevel();
            else
                index = RandomGroundIndex();
        }
        if (index < 0 || size_t(index) >= mainTiles.size()) return;
        tile = &tiles_.take(mainTiles[size_t(index)], size_t(index), chosen ? &gameObject() : nullptr);
    }
    // The template's own placement is where its root was built; keep its height and depth offset.
    const glm::vec3 t = tile->transform().localPosition();
    tile->transform().setPosition({zPosition, t.y + yPosition, t.z + spawnZ});
    spawnZ += tileLength;
    activeTiles.push_back(tile);
}

void GroundManager::RemoveTile() {
    if (activeTiles.empty()) return;
    if (kv::GameObject* oldest = activeTiles.front().get()) tiles_.putAway(*oldest);
    activeTiles.erase(activeTiles.begin());
}

void GroundManager::update() {
    if (gmScript) level = gmScript->dificultLevel;
    kv::GameObject* player = playerTransform.get();
    if (!player) return;
    const float z = player->transform().position().z;
    if (gmScript && gmScript->dificultLevel > 30) {
        tileLength = 90;
        amnTilesOnScreen = 1;
        if (z - safeZone > spawnZ - tileLength * float(amnTilesOnScreen) - 70) SpawnTile(-1);
        return;
    }
    if (z - safeZone > spawnZ - tileLength * float(amnTilesOnScreen)) {
        SpawnTile(-1);
        RemoveTile();
    }
}

}  // namespace korvane
