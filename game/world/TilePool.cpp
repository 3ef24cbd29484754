/*
 * Keeps track tiles for reuse: putAway shelves a tile by kind and parks it, and take hands back a
 * shelved one that is already parked and still whole, or builds another. Each tile carries a
 * marker pointing back to its pool, so a tile destroyed elsewhere drops out of the lists, and a
 * pool that goes first cuts that link.
 */
#include "game/world/TilePool.hpp"

#include <algorithm>

#include "game/common/FirstState.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

namespace {
// Counts the object itself and all its descendants: a root with two leaf children gives 3.
size_t partCount(const kv::GameObject& o) {
    size_t n = 1;
    for (const kv::GameObject* child : o.children()) n += partCount(*child);
    return n;
}
}  // namespace

void TrackTile::onDestroy() {
    if (pool_) pool_->forget(*this);
}

// Tiles can outlive the pool; a null pool_ stops their onDestroy from calling into it.
TilePool::~TilePool() {
    for (TrackTile* t : tiles_) t->pool_ = nullptr;
}

bool TilePool::isTilePart(const kv::GameObject& object) {
    for (const kv::GameObject* o = object.parent(); o; o = o->parent())
        if (const auto* t = o->getComponent<TrackTile>(); t && t->pool_) return true;
    return false;
}

kv::GameObject& TilePool::build(const kv::Prefab& kind, size_t index, kv::GameObject* parent) {
    kv::GameObject& tile = kv::instantiate(kind, parent);
    auto& marker = tile.addComponent<TrackTile>();
    marker.pool_ = this;
    marker.kind_ = index;
    marker.parts_ = partCount(tile);
    tile.addComponent<FirstState>().remember();
    tiles_.push_back(&marker);
    ++built_;
    if (shelves_.size() <= index) shelves_.resize(index + 1);
    // Room for every tile of the kind, so putting one away never allocates.
    auto& shelf = shelves_[index];
    // The new tile is already counted: the ninth of a kind finds room for 8 and reserves 18.
    if (const size_t have = builtOfKind(index); shelf.capacity() < have) shelf.reserve(std::max<size_t>(8, have * 2));
    return tile;
}

kv::GameObject& TilePool::take(const kv::Prefab& kind, size_t index, kv::GameObject* parent) {
    if (index < shelves_.size()) {
        auto& shelf = shelves_[index];
        // Newest first and by index, since erasing entry i leaves the lower ones in place for the
        // next step.
        for (size_t i = shelf.size(); i-- > 0;) {
            TrackTile* marker = shelf[i];
            kv::GameObject& tile = marker->gameObject();
            if (!tile.parked()) continue;  // put away this frame: still on the track until its end
            // Off the shelf before the part check, so a tile destroyed below cannot be picked
            // again.
            shelf.erase(shelf.begin() + long(i));
            if (partCount(tile) != marker->parts_) {
                kv::destroy(tile);
                continue;
            }
            // Restored before it rejoins, so the frame never sees the parts as they were left.
            if (auto* first = tile.getComponent<FirstState>()) first->restore();
            tile.setParent(parent, false);
            tile.engine().rejoin(tile);
            return tile;
        }
    }
    return build(kind, index, parent);
}

void TilePool::putAway(kv::GameObject& tile) {
    auto* marker = tile.getComponent<TrackTile>();
    if (!marker || marker->pool_ != this) {
        kv::destroy(tile);
        return;
    }
    auto& shelf = shelves_[marker->kind_];
    // Shelving a tile twice would let two takes return the same one.
    if (std::find(shelf.begin(), shelf.end(), marker) != shelf.end()) return;
    shelf.push_back(marker);
    tile.engine().park(tile);
}

void TilePool::prewarm(const kv::Prefab& kind, size_t index, size_t count) {
    // Counts tiles in use as well as shelved ones: with 3 in existence and a count of 5, two are
    // built.
    for (size_t have = builtOfKind(index); have < count; ++have) {
        kv::GameObject& tile = build(kind, index, nullptr);
        tile.setActive(false);  // never on the track: parked with the others at the end of the frame
        putAway(tile);
    }
}

size_t TilePool::builtOfKind(size_t index) const {
    return size_t(std::count_if(tiles_.begin(), tiles_.end(), [&](const TrackTile* t) { return t->kind_ == index; }));
}

size_t TilePool::idle() const {
    size_t n = 0;
    for (const auto& shelf : shelves_) n += shelf.size();
    return n;
}

void TilePool::forget(TrackTile& tile) {
    std::erase(tiles_, &tile);
    for (auto& shelf : shelves_) std::erase(shelf, &tile);
    tile.pool_ = nullptr;
}

}  // namespace korvane
