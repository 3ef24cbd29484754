#pragma once
#include <vector>

#include "game/world/TilePool.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

class GameManager;

// Lays the track tile by tile ahead of the robot and removes it behind. The track's tiles come
// from a pool per kind (the finish tiles, laid once at the end, are built).
class GroundManager : public kv::Component {
public:
    std::vector<kv::Prefab> easyTiles;    // only the count is read: levels 1 to 4
    std::vector<kv::Prefab> mediumTiles;  // only the count is read: levels 5 to 9
    std::vector<kv::Prefab> mainTiles;    // every tile of levels 1 to 30; entry 0 opens the run
    kv::Prefab finishTile;
    kv::Ref<kv::GameObject> playerTransform;
    float spawnZ = 0;
    float tileLength = 30;
    int amnTilesOnScreen = 6;
    float safeZone = 35;
    int lastPrefabIndex = 0;
    std::vector<kv::Ref<kv::GameObject>> activeTiles;  // oldest first
    GameManager* gmScript = nullptr;
    float zPosition = 0;
    float yPosition = 0;
    int level = 0;

    void start() override;
    void update() override;

    void SpawnTile(int index);
    void RemoveTile();
    int RandomGroundIndexEasyLevel() { return randomBelow(int(easyTiles.size())); }
    int RandomGroundIndexMediumLevel() { return randomBelow(int(mediumTiles.size())); }
    int RandomGroundIndex() { return randomBelow(int(mainTiles.size())); }
    const TilePool& tilePool() const { return tiles_; }

private:
    int randomBelow(int count);
    TilePool tiles_;
};

}  // namespace korvane
