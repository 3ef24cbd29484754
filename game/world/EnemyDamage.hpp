#pragma once
#include <string_view>

namespace korvane {

// The projectile tags of the arm guns, by upgrade level.
inline constexpr std::string_view kProjectileTags[] = {"fire", "fire1", "fire2"};

bool isProjectile(std::string_view tag);
// Hit points one projectile takes off an enemy, by its tag and the chosen character (0 to 2);
// 0 for any other tag or character.
int projectileDamage(std::string_view tag, int character);

// Hit points of the ground robots by kind and of the giants by kind, as their introductions
// announce them.
inline constexpr int kGroundHitPoints[] = {100, 120, 150, 180, 200, 250};
inline constexpr int kGiantHitPoints[] = {500, 700, 850};

}  // namespace korvane
