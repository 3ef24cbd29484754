#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane {

class TilePool;

// On the root of a tile the pool built: which kind it is and how many parts it was built with.
class TrackTile : public kv::Component {
public:
    void onDestroy() override;

private:
    friend class TilePool;
    TilePool* pool_ = nullptr;
    size_t kind_ = 0;
    size_t parts_ = 0;
};

// The track's tiles, kept per kind: a tile the robot has left behind is put away whole where it
// would have been destroyed (at the end of the frame) and laid again ahead, so once each kind has
// been on the track as many times at once as it will be, the track builds nothing.
//
// A tile taken again is what its kind builds: every part shown and placed as built (the spikes
// that broke and the diamond taken or passed are back), its components started again, after
// everything built before it in every order the frame keeps, and new to the physics. Parts of a
// tile are removed with worldDestroy, which puts them away with their tile instead of destroying
// them; a tile that lost a part some other way, or holds something it was not built with, is
// destroyed rather than laid again.
class TilePool {
public:
    TilePool() = default;
    TilePool(const TilePool&) = delete;
    TilePool& operator=(const TilePool&) = delete;
    ~TilePool();

    // A tile of `kind` (its index among the track's kinds) under `parent`, at its built placement.
    kv::GameObject& take(const kv::Prefab& kind, size_t index, kv::GameObject* parent);
    void putAway(kv::GameObject& tile);
    // Builds tiles of `kind` ahead of need, put away at once, until `count` of them exist.
    void prewarm(const kv::Prefab& kind, size_t index, size_t count);
    size_t built() const { return built_; }  // tiles made so far, across the kinds
    size_t idle() const;                     // tiles put away and not taken again

    // True when `object` is a part of a tile a pool built (not the tile itself).
    static bool isTilePart(const kv::GameObject& object);

private:
    friend class TrackTile;
    kv::GameObject& build(const kv::Prefab& kind, size_t index, kv::GameObject* parent);
    void forget(TrackTile& tile);
    size_t builtOfKind(size_t index) const;  // of those not destroyed

    std::vector<std::vector<TrackTile*>> shelves_;  // per kind
    std::vector<TrackTile*> tiles_;                 // every tile built and not destroyed
    size_t built_ = 0;
};

}  // namespace korvane
