#include <string_view>

#include "game/world/WorldClone.hpp"

namespace korvane {

// The most clones of each template in use at once over seeded runs from levels 1 to 30 with the
// pilot and fire held, and alloc_bench's steady fights, with a fifth or at least one to spare. A template left out
// is built when first needed, as before. Clones built here cost start-up time and nothing per
// frame: they wait parked, out of every list of the frame and out of the physics.
size_t clonesAhead(std::string_view name) {
    struct Entry {
        std::string_view name;
        size_t count;
    };
    static constexpr Entry kAhead[] = {
        // Enemies and hazards
        {"Sir Killalot", 22}, {"Bot Out Of Hell", 14}, {"Terrorhurtz", 13}, {"Foxic", 14}, {"Mortis", 15},
        {"Wheely Big Cheese", 14}, {"THE IRON GIANT", 4}, {"NINTENDO", 5}, {"Eve of Destruction", 5},
        {"Spike", 10}, {"FlyingSword", 5}, {"SwordMarker", 5}, {"BlackCloud", 36},
        // What they leave: kill effects, sounds and bubbles
        {"Robot0Burst", 11}, {"Robot1Burst", 7}, {"Robot2Burst", 7}, {"Robot3Burst", 7}, {"Robot4Burst", 7},
        {"Robot5Burst", 7}, {"Giant0Burst", 3}, {"Giant1Burst", 3}, {"Giant2Burst", 3}, {"SwordBreak", 3},
        {"SwordSpark", 2}, {"CloudBurst", 4}, {"TrapBreak", 5}, {"KillSound", 12}, {"RewardBubble", 19},
        {"BublePoint", 4},
        // The robot's shots, dust, powers and ultimates
        {"Shot0", 14}, {"Shot1", 14}, {"Shot2", 14}, {"Shot3", 14}, {"Shot4", 14}, {"Shot5", 14},
        {"Shot6", 14}, {"Shot7", 14}, {"Shot8", 14}, {"RunDust", 5}, {"SuperRunDust", 5},
        {"JumpDust", 4}, {"LittleJumpDust", 2}, {"PowerBurst", 2}, {"ThunderBolt", 10}, {"LightUltimate", 2},
        {"SoundThunder", 2},
        // Items
        {"itemShield", 3}, {"itemShoe", 3}, {"itemWings", 3}, {"itemThunder", 3}, {"itemHealth", 3},
        {"ThunderCrack", 2}, {"ThunderSpark", 2},
        // Notices
        {"EnemyNotice", 9}, {"PowerNotice", 3},
    };
    for (const Entry& e : kAhead)
        if (e.name == name) return e.count;
    return 0;
}

}  // namespace korvane
