#pragma once
#include <vector>

#include "game/scenes/SceneKit.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane::track {

// Dimensions every tile shares. The robot stands with its centre one unit above the ground top.
inline constexpr float kTileLength = 30.0f;
inline constexpr float kFinishLength = 90.0f;
inline constexpr float kGroundTop = -1.0f;
inline constexpr float kTrackWidth = 6.0f;

// The shared materials of the track; the level themes recolour them.
struct TrackLook {
    kit::MaterialPtr ground, groundSide, obstacle, trap, crystal, pillar, finish, pit, lip;
    static TrackLook make();
};

struct TileLists {
    std::vector<kv::Prefab> easy, medium, main;
    kv::Prefab finish;
};

// Entry 0 of the main list is the flat opening tile; the first entries are the easiest, so the
// easy and medium lists (only their lengths count) pick from the front of the main list.
// The diamond, when given, hangs where a good jump takes it on the wide gap and over the tower.
TileLists makeTiles(const TrackLook& look, const kv::Prefab& trapBreak, const kv::Prefab& diamond = {});

}  // namespace korvane::track
