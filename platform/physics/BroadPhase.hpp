#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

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
    // Drops removed entries and re-sorts. Insertion sort: between steps the order barely moves.
    void rebuild();

    // Calls f(index) for every active proxy whose bounds touch region, in the order of the
    // proxies. Only valid after rebuild.
    template <class F>
    void query(const Aabb& region, F&& f) const;
    // The same over the triggers alone, as of the last indexTriggers() (after a rebuild): all a
    // solid mover can meet.
    void indexTriggers();
    template <class F>
    void queryTriggers(const Aabb& region, F&& f) const;

private:
    // Proxies (by index, in the proxies' order) sorted by the low z of their bounds, with the
    // longest span among the short ones and the long ones apart.
    struct Index {
        std::vector<int> sorted, longOnes;
        float shortSpan = 0.0f;
        void clear();
        void add(const std::vector<Proxy>& proxies, int i);
    };
    template <class F>
    void walk(const Index& index, const Aabb& region, F&& f) const;

    std::vector<Proxy> proxies_;
    std::vector<int> long_;
    float shortSpan_ = 0.0f;
    Index triggers_;
};

template <class F>
void BroadPhase::query(const Aabb& region, F&& f) const {
    const float from = region.min.z - shortSpan_;
    auto it = std::lower_bound(proxies_.begin(), proxies_.end(), from,
                               [](const Proxy& p, float z) { return p.shape.box.min.z < z; });
    for (auto i = size_t(it - proxies_.begin()); i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (p.shape.box.min.z > region.max.z) break;
        if (p.active && !p.isLong && p.shape.box.overlaps(region)) f(int(i));
    }
    for (int i : long_) {
        const Proxy& p = proxies_[size_t(i)];
        if (p.active && p.shape.box.overlaps(region)) f(i);
    }
}

template <class F>
void BroadPhase::queryTriggers(const Aabb& region, F&& f) const {
    walk(triggers_, region, f);
}

template <class F>
void BroadPhase::walk(const Index& index, const Aabb& region, F&& f) const {
    const float from = region.min.z - index.shortSpan;
    auto it = std::lower_bound(index.sorted.begin(), index.sorted.end(), from,
                               [&](int i, float z) { return proxies_[size_t(i)].shape.box.min.z < z; });
    for (; it != index.sorted.end(); ++it) {
        const Proxy& p = proxies_[size_t(*it)];
        if (p.shape.box.min.z > region.max.z) break;
        if (p.active && p.shape.box.overlaps(region)) f(*it);
    }
    for (int i : index.longOnes) {
        const Proxy& p = proxies_[size_t(i)];
        if (p.active && p.shape.box.overlaps(region)) f(i);
    }
}

}  // namespace kv
