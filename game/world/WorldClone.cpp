#include "game/world/WorldClone.hpp"

#include <algorithm>

#include "game/world/TilePool.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

namespace {
ClonePools* gPools = nullptr;

// Which pool a clone goes back to. Built into the clone with it, so that a clone removing itself
// while it wakes (a burst schedules its end at once) already knows its pool.
class PooledClone : public kv::Component {
public:
    size_t pool = 0;
    bool releasing = false;
};
}  // namespace

ClonePools::~ClonePools() {
    if (gPools == this) gPools = nullptr;
}
void ClonePools::awake() {
    gPools = this;
    due_.reserve(256);
    releasing_.reserve(64);
}
void ClonePools::onDestroy() {
    if (gPools == this) gPools = nullptr;
}
ClonePools* ClonePools::current() { return gPools; }

kv::ObjectPool& ClonePools::poolFor(const kv::Prefab& prefab) {
    for (Pool& p : pools_)
        if (p.name == prefab.name) return *p.pool;
    const size_t index = pools_.size();
    kv::Prefab marked{prefab.name, [build = prefab.build, index](kv::Engine& e) -> kv::GameObject& {
                          kv::GameObject& root = build(e);
                          root.addComponent<PooledClone>().pool = index;
                          return root;
                      }};
    pools_.push_back({prefab.name, std::make_unique<kv::ObjectPool>(std::move(marked))});
    return *pools_.back().pool;
}

kv::GameObject& ClonePools::clone(const kv::Prefab& prefab, glm::vec3 position, kv::GameObject* parent) {
    kv::ObjectPool& pool = poolFor(prefab);
    kv::GameObject& c = pool.acquire(position, glm::quat(1, 0, 0, 0), parent);
    if (auto* marker = c.getComponent<PooledClone>()) marker->releasing = false;
    return c;
}

kv::GameObject& ClonePools::cloneUnder(const kv::Prefab& prefab, kv::GameObject& parent) {
    kv::GameObject& c = poolFor(prefab).acquireAsBuilt(&parent);
    if (auto* marker = c.getComponent<PooledClone>()) marker->releasing = false;
    return c;
}

void ClonePools::remove(kv::GameObject& clone, float delay) {
    auto* marker = clone.getComponent<PooledClone>();
    if (!marker) {
        kv::destroy(clone, delay);
        return;
    }
    if (marker->releasing) return;
    if (delay > 0) {
        if (std::none_of(due_.begin(), due_.end(), [&](const Due& d) { return d.clone.get() == &clone; }))
            due_.push_back({clone, kv::Time::time() + delay});
        return;
    }
    // Released at the end of the frame, as a destroyed object would go.
    marker->releasing = true;
    releasing_.push_back(&clone);
}

// Back in its pool the clone has no removal pending any more: its next life, whose onEnable may
// already ask for a timed removal (a burst, a bolt), starts clear.
void ClonePools::releaseNow(kv::GameObject& clone) {
    auto* marker = clone.getComponent<PooledClone>();
    if (marker && marker->pool < pools_.size()) pools_[marker->pool].pool->release(clone);
    if (marker) marker->releasing = false;
}

void ClonePools::lateUpdate() {
    const double now = kv::Time::time();
    for (size_t i = 0; i < due_.size();) {
        kv::GameObject* c = due_[i].clone.get();
        if (!c || now >= due_[i].at) {
            if (c) remove(*c, 0);
            due_[i] = due_.back();
            due_.pop_back();
        } else {
            ++i;
        }
    }
    for (kv::GameObject* c : releasing_)
        if (!c->destroyed()) releaseNow(*c);
    releasing_.clear();
}

size_t ClonePools::pooledCount() const {
    size_t n = 0;
    for (const Pool& p : pools_) n += p.pool->idle();
    return n;
}

size_t ClonePools::builtCount() const {
    size_t n = 0;
    for (const Pool& p : pools_) n += p.pool->built();
    return n;
}

kv::GameObject& worldClone(const kv::Prefab& prefab, glm::vec3 position, kv::GameObject* parent) {
    if (ClonePools* pools = ClonePools::current()) return pools->clone(prefab, position, parent);
    return kv::instantiate(prefab, position, glm::quat(1, 0, 0, 0), parent);
}

kv::GameObject& worldCloneUnder(const kv::Prefab& prefab, kv::GameObject& parent) {
    if (ClonePools* pools = ClonePools::current()) return pools->cloneUnder(prefab, parent);
    return kv::instantiate(prefab, &parent);
}

kv::GameObject* cloneIfAny(const kv::Prefab& prefab, glm::vec3 position) {
    return prefab ? &worldClone(prefab, position) : nullptr;
}

void worldDestroy(kv::GameObject& clone, float delay) {
    // A spike that broke or a diamond taken goes with its tile, to come back when the tile is laid again.
    if (TilePool::isTilePart(clone))
        clone.engine().park(clone, delay);
    else if (ClonePools* pools = ClonePools::current())
        pools->remove(clone, delay);
    else
        kv::destroy(clone, delay);
}
void worldDestroy(kv::GameObject* clone, float delay) {
    if (clone) worldDestroy(*clone, delay);
}

kv::GameObject* rewardBubble(const kv::Prefab& bubble, glm::vec3 position, const std::string& text,
                             kv::GameObject* parent) {
    if (!bubble) return nullptr;
    kv::GameObject& b = worldClone(bubble, position, parent);
    if (kv::GameObject* holder = b.child(0))
        if (kv::GameObject* label = holder->child(0))
            if (auto* t = label->getComponent<kv::Text>()) t->text = text;
    worldDestroy(b, 2);
    return &b;
}

}  // namespace korvane
