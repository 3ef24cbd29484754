#pragma once
#include <array>
#include <cstddef>

namespace korvane {

// One row of the level ladder: where a resumed or checkpoint start places the run.
struct LevelRow {
    int level;
    float startDistance;
    float levelEnd;
    int themeColor;
    bool checkpoint;
};

// The thirty rows. Level 9 starts 20 m before level 8 ends and level 26 starts 100 m after level
// 25 ends: stored runs and the home screen's checkpoints are tuned to these exact numbers.
extern const std::array<LevelRow, 30> kLevelTable;

const LevelRow& levelRow(int level);  // 1..30
bool isCheckpointLevel(int level);    // 5, 10, ... 30
// Level 1 and the checkpoints end a run without a comeback offer.
bool endsWithoutComeback(int level);
// Resume rows are the levels a paid comeback can continue at.
bool isResumeLevel(int level);
// The row a paid comeback at `level` resumes at: its own for the resume levels, the last
// checkpoint's past level 30 (the finish stretch has no row, and must not drop to level 1);
// 0 where none applies and the run starts at level 1.
int comebackRow(int level);
// The checkpoint a normal start uses for the level chosen in "FIRST_LEVEL" (1 for four or less).
int checkpointForFirstLevel(int firstLevel);
// How much a level-up adds to the level end, for the old level and for the new one.
float levelEndGrowthForOldLevel(int oldLevel);
float levelEndGrowthForNewLevel(int newLevel);

}  // namespace korvane
