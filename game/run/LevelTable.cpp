/*
 * Holds the ladder of 30 levels and the rules that choose from it: where a restart or comeback
 * resumes, and how far a level's end moves on a level-up. The functions depend only on the level
 * passed in; the run controller keeps the state.
 */
#include "game/run/LevelTable.hpp"

namespace korvane {

// Rows must stay in level order without gaps, as levelRow indexes by level - 1. The last value is
// true at the levels isCheckpointLevel accepts.
const std::array<LevelRow, 30> kLevelTable = {{
    {1, 0, 10, 0, false},        {2, 10, 35, 0, false},       {3, 35, 70, 0, false},
    {4, 70, 115, 0, false},      {5, 115, 200, 4, true},      {6, 200, 285, 4, false},
    {7, 285, 385, 4, false},     {8, 385, 485, 4, false},     {9, 465, 645, 4, false},
    {10, 645, 825, 2, true},     {11, 825, 1185, 2, false},   {12, 1185, 1545, 2, false},
    {13, 1545, 1905, 2, false},  {14, 1905, 2265, 2, false},  {15, 2265, 2625, 1, true},
    {16, 2625, 2985, 1, false},  {17, 2985, 3345, 1, false},  {18, 3345, 3705, 1, false},
    {19, 3705, 4065, 1, false},  {20, 4065, 4465, 3, true},   {21, 4465, 4865, 3, false},
    {22, 4865, 5265, 3, false},  {23, 5265, 5665, 3, false},  {24, 5665, 6065, 3, false},
    {25, 6065, 6465, 5, true},   {26, 6565, 7065, 5, false},  {27, 7065, 7565, 5, false},
    {28, 7565, 8065, 5, false},  {29, 8065, 8565, 5, false},  {30, 8565, 9065, 6, true},
}};

// A level outside 1 to 30 makes at() throw; 0 wraps to a huge index and throws too.
const LevelRow& levelRow(int level) { return kLevelTable.at(std::size_t(level - 1)); }

bool isCheckpointLevel(int level) { return level >= 5 && level <= 30 && level % 5 == 0; }

bool endsWithoutComeback(int level) { return level == 1 || isCheckpointLevel(level); }

bool isResumeLevel(int level) { return level >= 2 && level <= 29 && !isCheckpointLevel(level); }

// 0 means no row to resume: level 1 and the checkpoints up to 30 give it.
int comebackRow(int level) {
    if (isResumeLevel(level)) return level;
    return level > 30 ? 30 : 0;
}

// From 5 to 24 the integer division rounds down to a multiple of five: 13 / 5 is 2, giving 10.
int checkpointForFirstLevel(int f) {
    if (f <= 4) return 1;
    if (f == 30) return 30;
    if (f >= 25) return 25;
    return (f / 5) * 5;
}

float levelEndGrowthForOldLevel(int l) {
    switch (l) {
        case 0: return 10;
        case 1: return 25;
        case 2: return 35;
        case 3: return 45;
        case 4: case 5: return 85;
        case 6: case 7: return 100;
        case 8: case 9: return 180;
        default: return 0;
    }
}

float levelEndGrowthForNewLevel(int n) {
    if (n >= 11 && n <= 20) return 360;
    if (n >= 21 && n <= 25) return 400;
    if (n >= 26 && n <= 30) return 500;
    return 0;
}

}  // namespace korvane
