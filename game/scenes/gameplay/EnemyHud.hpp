#pragma once
#include "platform/core/Engine.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane {

class GameManager;
class EnemySpawn;

// What the run screen shows of the enemies: the enemy strip's notices, the flying swords' red
// marker, the giants' distance label and the introduction panels.
kv::Prefab enemyNoticeTemplate();
kv::Prefab redMarkerTemplate();
kv::Prefab introPanelTemplate();
void buildEnemyHud(kv::Engine& e, GameManager& gm, EnemySpawn& spawner);

}  // namespace korvane
