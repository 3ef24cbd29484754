#include "platform/physics/PairSet.hpp"

#include <algorithm>

namespace kv {

void PairSet::finish() {
    std::stable_sort(records_.begin(), records_.end(),
                     [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
    auto last = std::unique(records_.begin(), records_.end(),
                            [](const PairRecord& x, const PairRecord& y) { return x.key == y.key; });
    records_.erase(last, records_.end());
}

void PairSet::removeCollider(const Collider* c) {
    std::erase_if(records_, [c](const PairRecord& r) { return r.a == c || r.b == c; });
}

}  // namespace kv
