#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/SameBits.hpp"
#include "platform/physics/WorldShape.hpp"

namespace kv {

class Collider;
class Body;
class GameObject;

// One collider as the world saw it at the last refresh.
struct Proxy {
    Collider* collider = nullptr;  // null once removed
    WorldShape shape;
    GameObject* owner = nullptr;  // object of the body or mover the collider moves with; null: static
    Body* body = nullptr;
    uint32_t id = 0;
    int layer = 0;
    bool active = false;
    bool trigger = false;
    bool ready = false;
    bool mover = false;   // belongs to a character mover
    bool isLong = false;  // longer along z than the sweep window; checked on every query
    glm::vec3 travel{0.0f};  // how far it came this step; triggers test the whole way
    // The collider's shape this was copied from (Collider::shapeMade_); 0: copy it again (never
    // copied, not finite, or moved here since).
    uint64_t shapeMade = 0;
};

// Colliders kept sorted by the low z of their bounds: the track is long along z, so a query
// only walks the stretch of z it covers.
class BroadPhase {
public:
    static constexpr float kLongSpan = 16.0f;

    int add(Collider& c);
    void remove(int index);
    std::vector<Proxy>& proxies() { return proxies_; }
    const std::vector<Proxy>& proxies() const { return proxies_; }
    // Every change of a proxy's shape comes through here, so the re-sort reads the z range from
    // a short list of its own instead of stepping through the proxies.
    void setShape(size_t index, const WorldShape& shape) {
        proxies_[index].shape = shape;
        if (sameBits(lowZ_[index], shape.box.min.z) && sameBits(highZ_[index], shape.box.max.z)) return;
        lowZ_[index] = shape.box.min.z;
        highZ_[index] = shape.box.max.z;
        noteChanged(index);
    }
    // Drops removed entries and re-sorts. Insertion sort: between steps the order barely moves.
    // With withTriggers, the trigger index is made in the same pass (see queryTriggers).
    void rebuild(bool withTriggers = false);

    // Calls f(index) for every active proxy whose bounds touch region, in the order of the
    // proxies. Only valid after rebuild.
    template <class F>
    void query(const Aabb& region, F&& f) const;
    // The same over the active triggers alone, as of the last rebuild(true): all a solid mover
    // can meet.
    template <class F>
    void queryTriggers(const Aabb& region, F&& f) const;

private:
    // Proxies (by index, in the proxies' order) sorted by the low z of their bounds, with the
    // highest z reached by the short ones up to each; the long ones apart, with theirs.
    struct Index {
        std::vector<int> sorted, longOnes;
        std::vector<float> reach, longReach;
        void clear();
        void add(const Proxy& p, int i) {
            auto& list = p.isLong ? longOnes : sorted;
            auto& upTo = p.isLong ? longReach : reach;
            list.push_back(i);
            upTo.push_back(upTo.empty() ? p.shape.box.max.z : std::max(upTo.back(), p.shape.box.max.z));
        }
        void reserve(size_t n);
    };
    template <class F>
    void walk(const Index& index, const Aabb& region, F&& f) const;
    // The proxies of list (by index, sorted by low z) that touch region, from the first whose
    // reach gets to it up to the first starting past it.
    template <class F>
    void walkList(const int* list, const float* reach, size_t count, const Aabb& region, F&& f) const {
        for (size_t k = firstReaching(reach, count, region.min.z); k < count; ++k) {
            const Proxy& p = proxies_[size_t(list[k])];
            if (p.shape.box.min.z > region.max.z) break;
            if (p.active && p.shape.box.overlaps(region)) f(list[k]);
        }
    }
    // Where a walk starts: nothing short before it reaches up to z, so nothing there can touch a
    // region from z on. Exact, where a margin of the longest span walked a stretch for nothing.
    static size_t firstReaching(const float* reach, size_t count, float z) {
        return size_t(std::lower_bound(reach, reach + count, z) - reach);
    }

    void noteChanged(size_t index) {
        if (index / 64 >= changed_.size()) changed_.resize(index / 64 + 1, 0);
        changed_[index / 64] |= uint64_t(1) << (index % 64);
    }

    std::vector<Proxy> proxies_;
    std::vector<float> lowZ_, highZ_;  // each proxy's shape.box.min.z and max.z, in the same order
    std::vector<uint64_t> changed_;  // a bit for each place whose z range changed since the last rebuild
    size_t removed_ = 0;  // entries left without a collider since the last rebuild
    std::vector<float> reach_;  // the highest z of the short proxies up to each, in their order
    // The long ones, the first longCount_ of each list (they only grow, so a rebuild never clears
    // or fills them): their indices, and the highest z reached up to each.
    std::vector<int> long_;
    std::vector<float> longReach_;
    size_t longCount_ = 0;
    Index triggers_;
};

template <class F>
void BroadPhase::query(const Aabb& region, F&& f) const {
    for (size_t i = firstReaching(reach_.data(), reach_.size(), region.min.z); i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (p.shape.box.min.z > region.max.z) break;
        if (p.active && !p.isLong && p.shape.box.overlaps(region)) f(int(i));
    }
    walkList(long_.data(), longReach_.data(), longCount_, region, f);
}

template <class F>
void BroadPhase::queryTriggers(const Aabb& region, F&& f) const {
    walk(triggers_, region, f);
}

template <class F>
void BroadPhase::walk(const Index& index, const Aabb& region, F&& f) const {
    walkList(index.sorted.data(), index.reach.data(), index.sorted.size(), region, f);
    walkList(index.longOnes.data(), index.longReach.data(), index.longOnes.size(), region, f);
}

}  // namespace kv
