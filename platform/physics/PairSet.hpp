#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace kv {

class Collider;

struct PairRecord {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    // Contacts only, seen from a: normal out of b towards a, velocity of a minus b.
    glm::vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
};

// The pairs touching in one step, sorted by key, so two steps compare in one pass.
class PairSet {
public:
    static uint64_t key(uint32_t x, uint32_t y) {
        return x < y ? (uint64_t(x) << 32 | y) : (uint64_t(y) << 32 | x);
    }

    // Room for the pairs of a crowded fight from the start: a list that grows at each new peak of
    // pairs allocates in a frame now and then, long into a run.
    PairSet() { records_.reserve(512); }

    void clear() { records_.clear(); }
    void add(const PairRecord& r) { records_.push_back(r); }
    // Sorts and keeps the first record of each pair.
    void finish();
    void removeCollider(const Collider* c);
    const std::vector<PairRecord>& records() const { return records_; }
    void swap(PairSet& o) { records_.swap(o.records_); }

    // begun(r) for pairs of next missing here, ended(r) for pairs here missing from next.
    template <class Begun, class Ended>
    void diff(const PairSet& next, Begun&& begun, Ended&& ended) const;

private:
    std::vector<PairRecord> records_;
};

template <class Begun, class Ended>
void PairSet::diff(const PairSet& next, Begun&& begun, Ended&& ended) const {
    size_t i = 0, j = 0;
    const auto& prev = records_;
    const auto& now = next.records_;
    while (i < prev.size() || j < now.size()) {
        if (j == now.size() || (i < prev.size() && prev[i].key < now[j].key)) {
            ended(prev[i++]);
        } else if (i == prev.size() || now[j].key < prev[i].key) {
            begun(now[j++]);
        } else {
            ++i;
            ++j;
        }
    }
}

}  // namespace kv
