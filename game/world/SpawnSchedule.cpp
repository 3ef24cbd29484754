/*
 * Maps a level to its spawn rules, to the number of enemy kinds to draw from, and to the
 * introduction texts. The small constexpr helpers build a rule and can be nested, each returning a
 * changed copy. scheduleFor() handles the low levels with early returns, then fills in the later
 * levels step by step, where a later assignment may replace an earlier one.
 */
#include "game/world/SpawnSchedule.hpp"

namespace korvane {

namespace {
constexpr SpawnRule every(int seconds, int batchMin, int batchMax) {
    // Equal bounds make the threshold fixed.
    return {true, seconds, seconds, batchMin, batchMax, false, false};
}
constexpr SpawnRule held(SpawnRule r) {
    r.holdDuringLevelUp = true;
    return r;
}
constexpr SpawnRule introducing(SpawnRule r) {
    r.introduces = true;
    return r;
}
// From level 15 the clouds' threshold is a fresh whole number of seconds every frame.
constexpr SpawnRule anyOf(int fromSeconds, int belowSeconds, int batchMin, int batchMax) {
    return {true, fromSeconds, belowSeconds, batchMin, batchMax, false, false};
}
}  // namespace

SpawnSchedule scheduleFor(int level) {
    SpawnSchedule s;
    // The untouched schedule has every rule inactive, so nothing is due outside 1 to 30.
    if (level < 1 || level > 30) return s;
    if (level == 1) {
        // Every 2 seconds a batch of 3 to 5, as the upper bound is left out.
        s.robots = every(2, 3, 6);
        s.spikes = every(6, 1, 2);
        return s;
    }
    if (level <= 4) {
        s.robots = every(2, 1, 4);
        s.spikes = every(7, 1, 3);
        s.giants = held(every(7, 1, 2));
        if (level == 4) s.swords = introducing(held(every(18, 1, 2)));
        return s;
    }
    if (level == 5) {
        s.robots = every(2, 2, 5);
        s.spikes = every(7, 1, 3);
        s.giants = every(7, 1, 3);
        s.swords = every(17, 1, 2);
        return s;
    }
    // Reached from level 6 up; these two rules then hold through level 30.
    s.robots = every(2, 3, 7);
    s.spikes = every(7, 2, 3);
    if (level <= 7) {
        s.giants = every(7, 1, 3);
        s.swords = every(15, 1, 2);
        return s;
    }
    if (level <= 9) {
        s.giants = every(7, 1, 4);
        // Equal batch bounds give exactly one sword.
        s.swords = every(13, 1, 1);
        return s;
    }
    // Base for levels 10 to 30. Level 10 itself gets no clouds.
    s.giants = every(4, 2, 3);
    s.swords = every(10, 1, 2);
    if (level == 11) s.clouds = introducing(held(every(8, 2, 3)));
    if (level >= 12 && level <= 14) s.clouds = held(every(8, 2, 3));
    if (level >= 15 && level <= 19) s.clouds = anyOf(7, 20, 3, 6);
    if (level >= 20) {
        // Replaces the 10 second sword rule set above.
        s.swords = every(8, 2, 4);
        s.clouds = anyOf(7, 20, 5, 10);
    }
    return s;
}

// Level 3 gives 3, so kinds 0 to 2 can be drawn; from level 7 on the result is -1.
int groundKindsAt(int level) { return level >= 1 && level <= 6 ? level : -1; }

int giantKindsAt(int level) {
    // Level 2 has an active giant rule but still gets no giant, because the count here is 0.
    if (level < 3) return 0;
    if (level <= 4) return 1;
    if (level <= 6) return 2;
    return 3;
}

const IntroductionText& introductionText(Introduction which) {
    // Indexed by the enum's value, so the rows must stay in the order of Introduction.
    static const IntroductionText table[kIntroductionCount] = {
        {keys::SHOW_NOTIF_SMALL_ENEMY_1, "Sir Killalot", "Helth of Sir Killalot is 100", -1},
        {keys::SHOW_NOTIF_SMALL_ENEMY_2, "Bot Out Of Hell", "Helth of Bot Out Of Hell is 120", -1},
        {keys::SHOW_NOTIF_SMALL_ENEMY_3, "Terrorhurtz", "Helth of Terrorhurtz is 150", -1},
        {keys::SHOW_NOTIF_SMALL_ENEMY_4, "Foxic", "Helth of Foxic is 180", -1},
        {keys::SHOW_NOTIF_SMALL_ENEMY_5, "Mortis", "Helth of Mortis is 200", -1},
        {keys::SHOW_NOTIF_SMALL_ENEMY_6, "Wheely Big Cheese", "Helth of Wheely Big Cheese is 250", -1},
        {keys::SHOW_NOTIF_ENEMY_ROBO_1, "THE IRON GIANT", "Helth of THE IRON GIANT is 500.", -1},
        {keys::SHOW_NOTIF_ENEMY_ROBO_2, "NINTENDO", "Helth of NINTENDO is 700.", -1},
        {keys::SHOW_NOTIF_ENEMY_ROBO_3, "Eve of Destruction", "Helth of Eve of Destruction is 850", -1},
        {keys::SHOW_NOTIF_ENEMY_2, "FLYING SWORD", "Careful, flying sword will destroy you, avoid them!!", 0},
        {keys::SHOW_NOTIF_ENEMY_3, "BLACK CLOUD", "Careful, black cloud will decrease your speed and Battery!!", 2},
    };
    return table[int(which)];
}

bool introductionPending(Introduction which) { return get(introductionText(which).key) <= 1; }

}  // namespace korvane
