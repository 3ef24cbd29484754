#include "platform/physics/BroadPhase.hpp"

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
    proxies_[size_t(index)].collider = nullptr;
    proxies_[size_t(index)].active = false;
}

void BroadPhase::rebuild() {
    std::erase_if(proxies_, [](const Proxy& p) { return p.collider == nullptr; });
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
    shortSpan_ = 0.0f;
    for (size_t i = 0; i < proxies_.size(); ++i) {
        Proxy& p = proxies_[i];
        p.collider->proxy_ = int(i);
        float span = p.shape.box.max.z - p.shape.box.min.z;
        p.isLong = span > kLongSpan;
        if (p.isLong)
            long_.push_back(int(i));
        else
            shortSpan_ = std::max(shortSpan_, span);
    }
}

void BroadPhase::indexTriggers() {
    triggers_.clear();
    for (size_t i = 0; i < proxies_.size(); ++i)
        if (proxies_[i].trigger) triggers_.add(proxies_, int(i));
}

void BroadPhase::Index::clear() {
    sorted.clear();
    longOnes.clear();
    shortSpan = 0.0f;
}

void BroadPhase::Index::add(const std::vector<Proxy>& proxies, int i) {
    const Proxy& p = proxies[size_t(i)];
    if (p.isLong) {
        longOnes.push_back(i);
        return;
    }
    sorted.push_back(i);
    shortSpan = std::max(shortSpan, p.shape.box.max.z - p.shape.box.min.z);
}

}  // namespace kv
