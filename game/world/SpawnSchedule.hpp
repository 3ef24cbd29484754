#pragma once
#include <array>

#include "game/state/Keys.hpp"

namespace korvane {

// One kind's rule at one level: a batch comes once the kind's timer reaches the threshold. The
// batch size is an integer draw from [batchMin, batchMax), which yields batchMin when both match.
struct SpawnRule {
    bool active = false;
    int thresholdMin = 0, thresholdMax = 0;  // whole seconds; a threshold drawn anew each frame when they differ
    int batchMin = 1, batchMax = 1;
    bool holdDuringLevelUp = false;          // waits while the level-up panel is shown
    bool introduces = false;                 // this rule brings the kind's introduction
};

struct SpawnSchedule {
    SpawnRule robots, spikes, giants, swords, clouds;
};

// The level's rules; levels outside 1..30 have none.
SpawnSchedule scheduleFor(int level);

// The kind of the ground robot placed at a level: -1 keeps the previous robot's kind.
// Returns the exclusive upper end of the draw from [0, n).
int groundKindsAt(int level);
// The same for giants: 0 places no giant.
int giantKindsAt(int level);

// The eleven introductions in the order of their per-scene counters.
enum class Introduction { Robot0, Robot1, Robot2, Robot3, Robot4, Robot5, Giant0, Giant1, Giant2, Sword, Cloud };
inline constexpr int kIntroductionCount = 11;

struct IntroductionText {
    IntKey key;
    const char* title;
    const char* description;
    int icon;  // the icon switched on in place of the default one; -1 keeps the default
};
const IntroductionText& introductionText(Introduction which);
inline Introduction groundIntroduction(int kind) { return Introduction(int(Introduction::Robot0) + kind); }
inline Introduction giantIntroduction(int kind) { return Introduction(int(Introduction::Giant0) + kind); }
// An introduction is raised only while its stored key is 1 or less; raising it stores 3.
inline constexpr int kIntroductionSeen = 3;
bool introductionPending(Introduction which);

}  // namespace korvane
