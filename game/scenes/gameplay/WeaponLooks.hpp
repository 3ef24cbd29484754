#pragma once
#include <vector>

#include "platform/core/Prefab.hpp"

namespace korvane {
class PlayerMotor;
}

namespace korvane::weapons {

// Projectiles fly on a layer of their own that does not meet itself, so a volley's shots never
// shove each other off their lines.
inline constexpr int kProjectileLayer = 12;

// What the fire control, the ultimates and the pick-ups clone in a run.
struct WeaponLooks {
    std::vector<kv::Prefab> shots;  // nine: three per robot, one per upgrade level
    kv::Prefab bolt;                // falls from the sky onto a struck enemy
    kv::Prefab flash;               // lights the scene for a moment
    kv::Prefab thunderSound, moonbeamSound;
    kv::Prefab bubble;              // the floating "+1"
    kv::Prefab crack, spark;        // a thunder item taken: its sound, its sparks
    kv::Prefab shield, boot, wings, thunder, health, diamond;  // the pick-ups

    static WeaponLooks make();
};

// What any scene with a fighting robot needs: the thunder's and moonbeam's looks on the robot, and
// shots that pass through each other.
void armUltimates(PlayerMotor& motor, const WeaponLooks& looks);

// The diamond collectible: the item spawner places it on request and some track tiles carry one.
kv::Prefab diamondItem();

// The robot's pick-up burst, with the pick-up chime.
kv::Prefab withPickupSound(kv::Prefab burst);

}  // namespace korvane::weapons
