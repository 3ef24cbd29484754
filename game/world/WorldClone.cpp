#include "game/world/WorldClone.hpp"

#include <algorithm>

#include "game/world/TilePool.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

namespace {
ClonePools* gPools = nullptr;
}  // namespace

// Which pool a clone goes back to. Built into the clone with it, so that a clone removing itself
// while it wakes (a burst schedules its end at once) already knows its pool.
class PooledClone : public kv::Component {
public:
    size_t pool = 0;
    bool releasing = false;
    ClonePools* owner = nullptr;
    void onDestroy() override {
        if (owner) owner->forget(*this);
    }
};

ClonePools::~ClonePools() {
    if (gPools == this) gPools = nullptr;
    for (Pool& p : pools_)
        for (PooledClone* c : p.waiting) c->owner = nullptr;
}
void ClonePools::awake() {
    gPools = this;
    due_.reserve(256);
    releasing_.reserve(64);
}
void ClonePools::start() { buildAheadForScene(); }

namespace {
void namedBy(const kv::GameObject& tree, TemplateList& out) {
    for (const auto& c : tree.components())
        if (const auto* n = dynamic_cast<const ReadyAhead*>(c.get())) n->clonedTemplates(out);
    for (const kv::GameObject* child : tree.children()) namedBy(*child, out);
}
void getReady(kv::GameObject& tree) {
    // By index over the components there were: getting ready may add one (a voice).
    const size_t count = tree.components().size();
    for (size_t i = 0; i < count; ++i)
        if (auto* r = dynamic_cast<ReadyAhead*>(tree.components()[i].get())) r->getReady();
    for (kv::GameObject* child : tree.children()) getReady(*child);
}
}  // namespace

// Once, at the start: what the scene's components clone, then what those clones clone.
void ClonePools::buildAheadForScene() {
    TemplateList todo;
    for (const kv::GameObject* o : gameObject().engine().objects())
        if (!o->parked() && !o->destroyed()) namedBy(*o, todo);
    std::vector<std::string> seen;
    while (!todo.empty()) {
        const kv::Prefab* t = todo.back();
        todo.pop_back();
        if (!t || !*t || std::find(seen.begin(), seen.end(), t->name) != seen.end()) continue;
        seen.push_back(t->name);
        const size_t count = sizes ? sizes(t->name) : 0;
        if (count == 0) continue;
        buildAhead(*t, count);
        // The templates a clone names are set when it is built, so any one of them tells.
        const Pool& p = poolFor(*t);
        if (!p.waiting.empty()) namedBy(p.waiting.back()->gameObject(), todo);
    }
}

// Built and put away before anything of the run sees them, asleep: parked at the end of this
// frame, they wake and start in the frame they join.
void ClonePools::buildAhead(const kv::Prefab& prefab, size_t count) {
    Pool& p = poolFor(prefab);
    kv::ObjectPool& pool = *p.pool;
    p.waiting.reserve(count);
    size_t made = 0;
    buildingAhead_ = true;
    for (size_t have = pool.built() + p.ahead; have < count; ++have, ++made) {
        kv::GameObject& c = kv::instantiate(pool.prefab());
        getReady(c);
        auto* marker = c.getComponent<PooledClone>();
        marker->owner = this;
        c.engine().park(c);
        p.waiting.push_back(marker);
    }
    buildingAhead_ = false;
    p.ahead += made;
    pool.adopt(made);
}

// The last one built ahead, if it has been put away yet, placed and joined to the frame: at
// `position`, or where the template builds it under `parent` when there is none (it was built
// with no parent, so it still has the template's own offset).
kv::GameObject* ClonePools::takeWaiting(Pool& p, kv::GameObject* parent, const glm::vec3* position) {
    if (p.waiting.empty()) return nullptr;
    PooledClone* marker = p.waiting.back();
    kv::GameObject& c = marker->gameObject();
    if (!c.parked()) return nullptr;  // built this frame: not put away until its end
    p.waiting.pop_back();
    marker->owner = nullptr;
    c.setParent(parent, false);
    if (position) {
        c.transform().setPosition(*position);
        c.transform().setRotation(glm::quat(1, 0, 0, 0));
    }
    c.engine().rejoin(c);
    return &c;
}

void ClonePools::forget(PooledClone& clone) {
    for (Pool& p : pools_) std::erase(p.waiting, &clone);
    clone.owner = nullptr;
}

void ClonePools::onDestroy() {
    if (gPools == this) gPools = nullptr;
}
ClonePools* ClonePools::current() { return gPools; }

ClonePools::Pool& ClonePools::poolFor(const kv::Prefab& prefab) {
    for (Pool& p : pools_)
        if (p.name == prefab.name) return p;
    const size_t index = pools_.size();
    // One built ahead is put out before it wakes: it wakes when it joins the run, placed, as a
    // clone built at that moment would.
    kv::Prefab marked{prefab.name, [build = prefab.build, index, this](kv::Engine& e) -> kv::GameObject& {
                          kv::GameObject& root = build(e);
                          root.addComponent<PooledClone>().pool = index;
                          if (buildingAhead_) root.setActive(false);
                          return root;
                      }};
    pools_.push_back({prefab.name, std::make_unique<kv::ObjectPool>(std::move(marked)), {}, 0});
    return pools_.back();
}

// A clone given back is taken first, as before; then one built ahead; only then a new one.
kv::GameObject& ClonePools::clone(const kv::Prefab& prefab, glm::vec3 position, kv::GameObject* parent) {
    Pool& p = poolFor(prefab);
    kv::GameObject* c = p.pool->idle() == 0 ? takeWaiting(p, parent, &position) : nullptr;
    if (!c) c = &p.pool->acquire(position, glm::quat(1, 0, 0, 0), parent);
    if (auto* marker = c->getComponent<PooledClone>()) marker->releasing = false;
    return *c;
}

kv::GameObject& ClonePools::cloneUnder(const kv::Prefab& prefab, kv::GameObject& parent) {
    Pool& p = poolFor(prefab);
    kv::GameObject* c = p.pool->idle() == 0 ? takeWaiting(p, &parent, nullptr) : nullptr;
    if (!c) c = &p.pool->acquireAsBuilt(&parent);
    if (auto* marker = c->getComponent<PooledClone>()) marker->releasing = false;
    return *c;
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
    for (const Pool& p : pools_) n += p.pool->built() + p.ahead;
    return n;
}

size_t ClonePools::waitingCount() const {
    size_t n = 0;
    for (const Pool& p : pools_) n += p.waiting.size();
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
