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

    // Calls f(index) for every active proxy whose bounds touch region. Only valid after rebuild.
    template <class F>
    void query(const Aabb& region, F&& f) const;

private:
    std::vector<Proxy> proxies_;
    std::vector<int> long_;
    float shortSpan_ = 0.0f;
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

}  // namespace kv
