#pragma once
#include <array>
#include <string_view>

namespace korvane::roster {

// The three robots by character index; the robot number is the index + 1.
struct Robot {
    std::string_view name;            // shown on the card and in every text
    std::string_view unlockName;      // named in the unlock question
    int unlockPrice;                  // Battery; 0 for the robot every player owns
    int freeAtLevel;                  // "CURRENT_LEVEL" that unlocks it for nothing; 0: none
    std::array<int, 2> upgradePrice;  // level 1 -> 2, level 2 -> 3
    std::string_view level3Text;      // what the upgrade to level 3 offers
    std::string_view finishedText;
};

inline constexpr std::array<Robot, 3> kRobots{{
    {"Rade Rodu", "Ruduv Guard", 0, 0, {1000, 1500}, "- Upgrade Rade Rodu To level 3\n- Damage point : 80 ",
     "Rade Rodu is Fully Upgraded !!"},
    {"Revi Rozu", "Ruduv Fire", 30000, 15, {2000, 3000}, "- Upgrade Revi Rozu To level 3\n- Damage point : 110 ",
     "Revi Rozu is Fully Upgraded !!"},
    {"Vaze Dudi", "Ruduv Gloom", 45000, 25, {3500, 5000}, "- Upgrade Vaze Dudi To level 3\n- Damage point : 150",
     "Vaze Dudi is Fully Upgraded !!"},
}};

}  // namespace korvane::roster
