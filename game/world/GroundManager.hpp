#pragma once
#include <deque>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

class GameManager;

// Lays the track tile by tile ahead of the robot and removes it behind.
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
    std::deque<kv::Ref<kv::GameObject>> activeTiles;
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

private:
    int randomBelow(int count);
};

}  // namespace korvane
