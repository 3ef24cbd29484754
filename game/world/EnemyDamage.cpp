/*
 * Matches projectile tags against the header's list and looks up their damage.
 */
#include "game/world/EnemyDamage.hpp"

namespace korvane {

bool isProjectile(std::string_view tag) {
    for (std::string_view t : kProjectileTags)
        if (t == tag) return true;
    return false;
}

int projectileDamage(std::string_view tag, int character) {
    // Rows follow the order of kProjectileTags and columns the character: "fire1" with character 2
    // gives 110.
    static constexpr int table[3][3] = {{50, 80, 100}, {60, 90, 110}, {100, 120, 150}};
    if (character < 0 || character > 2) return 0;
    for (int level = 0; level < 3; ++level)
        if (kProjectileTags[level] == tag) return table[level][character];
    return 0;
}

}  // namespace korvane
