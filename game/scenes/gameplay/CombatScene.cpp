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
// An item every 6 to 11 seconds: a few per level at the early speeds, often enough to fill the
// thunder gauge now and then.
constexpr float kItemEveryMin = 6, kItemEveryMax = 11;
}  // namespace

void addCombat(kv::Engine& e, GameManager& gm, PlayerMotor& motor) {
    const weapons::WeaponLooks looks = weapons::WeaponLooks::make();
    weapons::armUltimates(motor, looks);
    motor.shieldEffect = weapons::withPickupSound(motor.shieldEffect);

    kv::GameObject& manager = gm.gameObject();
    if (!manager.getComponent<ClonePools>()) manager.addComponent<ClonePools>();
    auto& items = manager.addComponent<SpawnItems>();
    items.items = {looks.shield, looks.boot, looks.wings, looks.thunder, looks.health};
    items.minTimeSpawn = kItemEveryMin;
    items.maxTimeSpawn = kItemEveryMax;
    items.diamond = looks.diamond;

    buildCombatHud(e, gm, motor, looks.shots);
}

}  // namespace korvane
