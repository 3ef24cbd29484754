#include "game/scenes/gameplay/CombatScene.hpp"

#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/gameplay/CombatHud.hpp"
#include "game/scenes/gameplay/WeaponLooks.hpp"
#include "game/world/SpawnItems.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace korvane {

namespace {
// An item every 5 to 9 seconds, three in seven of them thunder. Ten thunder items make a charge
// and a death empties the gauge, so a player who takes what comes should earn one inside a run:
// about two minutes now. One thunder among five items every 6 to 11 seconds took seven, longer
// than most runs last. The other powers still come about once in fifty seconds each.
constexpr float kItemEveryMin = 5, kItemEveryMax = 9;
}  // namespace

void addCombat(kv::Engine& e, GameManager& gm, PlayerMotor& motor) {
    const weapons::WeaponLooks looks = weapons::WeaponLooks::make();
    weapons::armUltimates(motor, looks);
    motor.shieldEffect = weapons::withPickupSound(motor.shieldEffect);

    kv::GameObject& manager = gm.gameObject();
    if (!manager.getComponent<ClonePools>()) manager.addComponent<ClonePools>();
    auto& items = manager.addComponent<SpawnItems>();
    items.items = {looks.shield, looks.boot, looks.wings, looks.health, looks.thunder, looks.thunder, looks.thunder};
    items.minTimeSpawn = kItemEveryMin;
    items.maxTimeSpawn = kItemEveryMax;
    items.diamond = looks.diamond;

    buildCombatHud(e, gm, motor, looks.shots);
}

}  // namespace korvane
