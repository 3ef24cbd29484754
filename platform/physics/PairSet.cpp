#include "platform/physics/PairSet.hpp"

#include <algorithm>

namespace kv {

void PairSet::finish() {
    // Stable, so the first record of a pair wins as before. A step holds a few dozen pairs, mostly
    // in order already: an insertion sort does it in place, where stable_sort takes a buffer from
    // the heap every step.
    if (records_.size() <= 256) {
        for (size_t i = 1; i < records_.size(); ++i) {
            if (!(records_[i].key < records_[i - 1].key)) continue;
            const PairRecord r = records_[i];
            size_t j = i;
            for (; j > 0 && r.key < records_[j - 1].key; --j) records_[j] = records_[j - 1];
            records_[j] = r;
        }
    } else {
        std::stable_sort(records_.begin(), records_.end(),
                         [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
    }
    auto last = std::unique(records_.begin(), records_.end(),
                            [](const PairRecord& x, const PairRecord& y) { return x.key == y.key; });
    records_.erase(last, records_.end());
}

void PairSet::removeCollider(const Collider* c) {
    std::erase_if(records_, [c](const PairRecord& r) { return r.a == c || r.b == c; });
}

}  // namespace kv
