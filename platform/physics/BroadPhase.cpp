#include "platform/physics/BroadPhase.hpp"

#include <limits>

#include "platform/physics/Collider.hpp"

namespace kv {

int BroadPhase::add(Collider& c) {
    Proxy p;
    p.collider = &c;
    proxies_.push_back(p);
    c.proxy_ = int(proxies_.size()) - 1;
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
    if (removed_ > 0) std::erase_if(proxies_, [](const Proxy& p) { return p.collider == nullptr; });
    removed_ = 0;
    for (size_t i = 1; i < proxies_.size(); ++i) {
        if (!(proxies_[i].shape.box.min.z < proxies_[i - 1].shape.box.min.z)) continue;
        Proxy moving = proxies_[i];
        size_t j = i;
        while (j > 0 && moving.shape.box.min.z < proxies_[j - 1].shape.box.min.z) {
            proxies_[j] = proxies_[j - 1];
            --j;
        }
        proxies_[j] = moving;
    }
    long_.clear();
    reach_.resize(proxies_.size());
    if (withTriggers) {
        triggers_.clear();
        // As much room as the proxies have: the index then grows only when they do, not at each
        // new peak of triggers.
        triggers_.reserve(proxies_.capacity());
    }
    float reach = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < proxies_.size(); ++i) {
        Proxy& p = proxies_[i];
        p.collider->proxy_ = int(i);
        p.isLong = p.shape.box.max.z - p.shape.box.min.z > kLongSpan;
        if (p.isLong)
            long_.push_back(int(i));
        else
            reach = std::max(reach, p.shape.box.max.z);
        reach_[i] = reach;
        // Inactive ones would only be walked past.
        if (withTriggers && p.trigger && p.active) triggers_.add(p, int(i));
    }
}

void BroadPhase::Index::clear() {
    sorted.clear();
    longOnes.clear();
    reach.clear();
}

void BroadPhase::Index::reserve(size_t n) {
    sorted.reserve(n);
    longOnes.reserve(n);
    reach.reserve(n);
}

void BroadPhase::Index::add(const Proxy& p, int i) {
    if (p.isLong) {
        longOnes.push_back(i);
        return;
    }
    sorted.push_back(i);
    reach.push_back(reach.empty() ? p.shape.box.max.z : std::max(reach.back(), p.shape.box.max.z));
}

}  // namespace kv
