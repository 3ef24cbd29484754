/*
 * Each ignored pair is written as a bit in both layers' rows, so a lookup gives the same answer
 * whichever layer comes first.
 */
#include "platform/physics/LayerMatrix.hpp"

namespace kv {

void LayerMatrix::setIgnore(int a, int b, bool ignore) {
    if (!valid(a) || !valid(b)) return;
    if (ignore) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

bool LayerMatrix::ignores(int a, int b) const { return valid(a) && valid(b) && (rows_[a] >> b & 1u); }

void LayerMatrix::clear() {
    for (auto& r : rows_) r = 0;
}

}  // namespace kv
