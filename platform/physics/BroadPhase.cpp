#include "platform/physics/BroadPhase.hpp"

#include <algorithm>
#include <limits>

#include "platform/physics/Collider.hpp"

namespace kv {

namespace {
// The first place from `from` on whose low z is below the one before it, or n. Most are in order
// between steps; apart from the insertion, the scan is a few instructions a proxy.
[[gnu::noinline]] size_t nextOutOfOrder(const float* lowZ, size_t from, size_t n) {
    size_t i = from;
    while (i < n && !(lowZ[i] < lowZ[i - 1])) ++i;
    return i;
}
}  // namespace

int BroadPhase::add(Collider& c) {
    Proxy p;
    p.collider = &c;
    proxies_.push_back(p);
    lowZ_.push_back(p.shape.box.min.z);
    highZ_.push_back(p.shape.box.max.z);
    c.proxy_ = int(proxies_.size()) - 1;
    noteChanged(size_t(c.proxy_));
    // The lists a rebuild fills, one place a proxy (and the triggers' index, at most one a proxy),
    // grow here with the proxies, so no step does and no new peak of triggers does.
    if (reach_.capacity() < proxies_.capacity()) {
        const size_t room = proxies_.capacity();
        reach_.reserve(room);
        long_.reserve(room);
        longReach_.reserve(room);
        triggers_.reserve(room);
    }
    return c.proxy_;
}

void BroadPhase::remove(int index) {
    if (index < 0 || size_t(index) >= proxies_.size()) return;
    if (!proxies_[size_t(index)].collider) return;
    proxies_[size_t(index)].collider = nullptr;
    proxies_[size_t(index)].active = false;
    ++removed_;
}

void BroadPhase::rebuild(bool withTriggers) {
    // Removing keeps the order but not the places the changes were noted at: all is looked at.
    bool all = removed_ > 0 || reach_.size() > proxies_.size();
    if (removed_ > 0) {
        size_t kept = 0;
        for (size_t i = 0; i < proxies_.size(); ++i) {
            if (!proxies_[i].collider) continue;
            if (kept != i) {
                proxies_[kept] = proxies_[i];
                proxies_[kept].collider->proxy_ = int(kept);
                lowZ_[kept] = lowZ_[i];
                highZ_[kept] = highZ_[i];
            }
            ++kept;
        }
        proxies_.resize(kept);
        lowZ_.resize(kept);
        highZ_.resize(kept);
        removed_ = 0;
    }
    // Plain pointers: through the vectors every store into a proxy would make the compiler load
    // the lists' addresses again.
    const size_t n = proxies_.size();
    Proxy* __restrict proxies = proxies_.data();
    float* __restrict lowZ = lowZ_.data();
    float* __restrict highZ = highZ_.data();
    // The first place whose proxy or z range is not what it was at the last rebuild.
    size_t firstTouched = n;
    // Moves the proxy at i back to where its low z belongs, after those equal to it; the ones it
    // passes move up by one, and each learns its new place.
    const auto insertBack = [&](size_t i) {
        const float low = lowZ[i];
        const float high = highZ[i];
        const Proxy moving = proxies[i];
        size_t j = i;
        while (j > 0 && low < lowZ[j - 1]) {
            proxies[j] = proxies[j - 1];
            lowZ[j] = lowZ[j - 1];
            highZ[j] = highZ[j - 1];
            --j;
        }
        proxies[j] = moving;
        lowZ[j] = low;
        highZ[j] = high;
        for (size_t k = j; k <= i; ++k) proxies[k].collider->proxy_ = int(k);
        firstTouched = std::min(firstTouched, j);
    };
    if (all) {
        firstTouched = 0;
        for (size_t i = nextOutOfOrder(lowZ, 1, n); i < n; i = nextOutOfOrder(lowZ, i + 1, n)) insertBack(i);
    } else {
        // The order was sorted at the last rebuild, so a place can be out of order only where a z
        // range changed, just after one, or just after a proxy moved back into place: an insertion
        // sort that looks at those places alone does what one over every place would.
        size_t checkedTo = 1;  // every place below was looked at
        for (size_t w = 0; w < changed_.size(); ++w) {
            for (uint64_t bits = changed_[w]; bits; bits &= bits - 1) {
                const size_t c = w * 64 + size_t(__builtin_ctzll(bits));
                if (c >= n) break;
                firstTouched = std::min(firstTouched, c);
                size_t end = c + 2;
                size_t i = std::max(c, checkedTo);
                for (; i < n && i < end; ++i)
                    if (lowZ[i] < lowZ[i - 1]) {
                        insertBack(i);
                        end = i + 2;
                    }
                checkedTo = std::max(checkedTo, i);
            }
        }
    }
    std::fill(changed_.begin(), changed_.end(), 0);
    // The reach and the long ones below firstTouched are as they were; from there on they are
    // made again. Written through plain pointers with the count kept apart: a push_back per long
    // one would make every store in the loop reload the lists.
    if (long_.size() < n) {
        long_.resize(n);
        longReach_.resize(n);
    }
    reach_.resize(n);
    float* __restrict reachUpTo = reach_.data();
    int* __restrict longOnes = long_.data();
    float* __restrict longUpTo = longReach_.data();
    const size_t from = firstTouched;
    size_t longCount = size_t(std::lower_bound(longOnes, longOnes + longCount_, int(from)) - longOnes);
    float reach = from > 0 ? reachUpTo[from - 1] : -std::numeric_limits<float>::infinity();
    float longReach = longCount > 0 ? longUpTo[longCount - 1] : -std::numeric_limits<float>::infinity();
    for (size_t i = from; i < n; ++i) {
        const float high = highZ[i];
        const bool isLong = high - lowZ[i] > kLongSpan;
        proxies[i].isLong = isLong;
        if (isLong) {
            longReach = std::max(longReach, high);
            longOnes[longCount] = int(i);
            longUpTo[longCount] = longReach;
            ++longCount;
        } else {
            reach = std::max(reach, high);
        }
        reachUpTo[i] = reach;
    }
    longCount_ = longCount;
    // Inactive ones would only be walked past.
    if (!withTriggers) return;
    triggers_.clear();  // it has the proxies' room (see add)
    for (size_t i = 0; i < n; ++i)
        if (proxies_[i].trigger && proxies_[i].active) triggers_.add(proxies_[i], int(i));
}

void BroadPhase::Index::clear() {
    sorted.clear();
    longOnes.clear();
    reach.clear();
    longReach.clear();
}

void BroadPhase::Index::reserve(size_t n) {
    sorted.reserve(n);
    longOnes.reserve(n);
    reach.reserve(n);
    longReach.reserve(n);
}

}  // namespace kv
