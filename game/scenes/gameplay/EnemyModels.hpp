#pragma once
#include <array>
#include <vector>

#include "game/scenes/SceneKit.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"

namespace korvane::enemies {

// What every enemy template shares: its death burst and sound, the floating reward bubble.
struct EnemyKit {
    kv::Prefab killSound;  // a self-removing object playing one kill sound
    kv::Prefab bubble;     // "+1" floating over the kill
    kv::Prefab spark;      // a flying sword hitting the robot
    kit::MaterialPtr flash;  // the look of a robot or giant at the instant a shot lands
    kv::Ref<kv::AudioSource> knock;  // the scene's one voice for hits, when it has one
    static EnemyKit make();
};

// The six ground robots by kind: "Sir Killalot", "Bot Out Of Hell", "Terrorhurtz", "Foxic",
// "Mortis", "Wheely Big Cheese". Each has its own silhouette and colour, with glowing eyes that
// read against every palette.
std::vector<kv::Prefab> groundRobots(const EnemyKit& kit);
// The three giants by kind: "THE IRON GIANT", "NINTENDO", "Eve of Destruction".
std::vector<kv::Prefab> giants(const EnemyKit& kit);
// A row of steel spikes on a warning plate; it wears the robot down as the track's traps do.
std::vector<kv::Prefab> spikes(const kv::Prefab& breakEffect);
kv::Prefab flyingSword(const EnemyKit& kit, const kv::Prefab& redMarker);
kv::Prefab blackCloud();

// Hit points per kind, as the introductions announce them.
int groundHitPoints(int kind);
int giantHitPoints(int kind);

}  // namespace korvane::enemies
