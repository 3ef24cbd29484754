#include "platform/physics/PhysicsWorld.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/EventDispatcher.hpp"
#include "platform/physics/Geometry.hpp"

namespace kv {

namespace {
bool finite(const Aabb& b) {
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(b.min[k]) || !std::isfinite(b.max[k])) return false;
    return true;
}
bool inMask(uint32_t mask, int layer) { return layer < 0 || layer > 31 || (mask >> layer & 1u); }
}  // namespace

// The step's lists keep their room from step to step; started with enough for a busy run, so the
// first crowded moments of a run do not grow them.
PhysicsWorld::PhysicsWorld() {
    events_.reserve(256);
    found_.reserve(256);
    moving_.reserve(256);
    moverCapsules_.reserve(128);  // every robot and giant of a busy fight walks on one
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (an engine torn down oddly) must not call back into it.
    for (auto& p : broad_.proxies())
        if (p.collider) p.collider->world_ = nullptr;
    for (Body* b : bodies_) b->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<PhysicsWorld>() : nullptr;
}

// ---- Registration ------------------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    c.id_ = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    c.resolved_ = false;
    broad_.add(c);
    ++colliderCount_;
    if (c.moverCapsule_) {
        moverCapsules_.push_back(&c);
        unresolveBelow(c.gameObject());
    }
    stale_ = true;
}

void PhysicsWorld::remove(Collider& c) {
    if (c.proxy_ < 0) return;  // parked, or removed already
    broad_.remove(c.proxy_);
    c.proxy_ = -1;
    --colliderCount_;
    triggers_.removeCollider(&c);
    contacts_.removeCollider(&c);
    if (c.body_) c.body_->collidersDirty_ = true;
    if (c.moverCapsule_) {
        std::erase(moverCapsules_, &c);
        release(nullptr, static_cast<const CharacterMover*>(&c));
    }
    stale_ = true;
}

// A parked collider is out of the world as a destroyed one would be; rejoined, it comes back as a
// new one: a new id, at the end of the list, waiting for its start.
void PhysicsWorld::objectParked(GameObject& o) {
    for (const auto& comp : o.components())
        if (auto* c = componentAs<Collider>(comp.get()); c && c->world_ == this) remove(*c);
    // A body put away before it first wakes (a clone built ahead) is given room now, for its
    // colliders and for itself in the list, so that waking it in a later frame allocates nothing.
    if (auto* b = o.getComponent<Body>(); b && !b->roomMade_) {
        b->roomMade_ = true;
        found_.clear();
        o.getComponentsInChildren(found_, true);
        b->colliders_.reserve(found_.size());
        bodies_.reserve(bodies_.size() + ++bodiesPutAway_);
        collidersPutAway_ += found_.size();
        moving_.reserve(colliderCount_ + collidersPutAway_);
    }
}

void PhysicsWorld::objectRejoined(GameObject& o) {
    for (const auto& comp : o.components())
        if (auto* c = componentAs<Collider>(comp.get()); c && c->world_ == this && c->proxy_ < 0) {
            c->ready_ = false;
            add(*c);
        }
}

void PhysicsWorld::add(Body& b) {
    b.index_ = int(bodies_.size());
    bodies_.push_back(&b);
    b.collidersDirty_ = true;
    unresolveBelow(b.gameObject());
    stale_ = true;
}

void PhysicsWorld::remove(Body& b) {
    if (b.index_ >= 0 && size_t(b.index_) < bodies_.size() && bodies_[size_t(b.index_)] == &b) {
        bodies_[size_t(b.index_)] = bodies_.back();
        bodies_[size_t(b.index_)]->index_ = b.index_;
        bodies_.pop_back();
    }
    b.index_ = -1;
    release(&b, nullptr);
    stale_ = true;
}

// A new body or mover claims the colliders below it.
void PhysicsWorld::unresolveBelow(GameObject& root) {
    found_.clear();
    root.getComponentsInChildren(found_, true);
    for (Collider* c : found_) c->resolved_ = false;
}

// A leaving body or mover frees the colliders it held.
void PhysicsWorld::release(const Body* body, const CharacterMover* mover) {
    for (auto& p : broad_.proxies()) {
        Collider* c = p.collider;
        if (!c || !((body && c->body_ == body) || (mover && c->mover_ == mover))) continue;
        c->resolved_ = false;
        c->body_ = nullptr;
        c->mover_ = nullptr;
        c->ownerObject_ = nullptr;
        p.body = nullptr;
        p.owner = nullptr;
    }
}

void PhysicsWorld::resolve(Collider& c) {
    GameObject& o = c.gameObject();
    c.resolved_ = true;
    c.resolvedParent_ = o.parent();
    Body* before = c.body_;
    c.body_ = nullptr;
    c.mover_ = nullptr;
    c.ownerObject_ = nullptr;
    for (GameObject* g = &o; g; g = g->parent()) {
        if (auto* b = g->getComponent<Body>(); b && b->world_ == this) {
            c.body_ = b;
            c.ownerObject_ = g;
            break;
        }
        if (auto* m = g->getComponent<CharacterMover>(); m && m->world() == this) {
            c.mover_ = m;
            c.ownerObject_ = g;
            break;
        }
    }
    if (before != c.body_) {
        if (before) before->collidersDirty_ = true;
        if (c.body_) c.body_->collidersDirty_ = true;
    }
}

void PhysicsWorld::rebuildBodyColliders(Body& b) {
    b.colliders_.clear();
    found_.clear();
    b.gameObject().getComponentsInChildren(found_, true);
    for (Collider* c : found_)
        if (c->world_ == this && c->body_ == &b) b.colliders_.push_back(c);
    b.collidersDirty_ = false;
}

// ---- The step ----------------------------------------------------------------------------

void PhysicsWorld::beginFrame() { stale_ = true; }

void PhysicsWorld::refresh() {
    readColliders();
    broad_.rebuild();
    for (Body* b : bodies_)
        if (b->collidersDirty_) rebuildBodyColliders(*b);
    stale_ = false;
}

void PhysicsWorld::readColliders() {
    moving_.clear();
    auto& ps = broad_.proxies();
    for (Proxy& p : ps) {
        Collider* c = p.collider;
        if (!c) continue;
        GameObject& o = c->gameObject();
        p.active = c->enabled && o.activeInHierarchy();
        if (!p.active) continue;
        if (!c->resolved_ || o.parent() != c->resolvedParent_) resolve(*c);
        // Most colliders stand still: their kept shape is copied and checked only when remade.
        const WorldShape& shape = c->currentShape();
        if (p.shapeMade != c->shapeMade_) {
            p.shapeMade = c->shapeMade_;
            broad_.setShape(size_t(&p - ps.data()), shape);
            if (!finite(p.shape.box)) p.shapeMade = 0;
        }
        if (p.shapeMade == 0) {
            broad_.setShape(size_t(&p - ps.data()), WorldShape());
            p.active = false;
            continue;
        }
        p.owner = c->ownerObject_;
        p.body = c->body_;
        p.mover = c->mover_ != nullptr;
        p.trigger = c->isTrigger & !c->moverCapsule_;
        p.layer = o.layer;
        p.ready = c->ready_;
        p.id = c->id_;
        if (p.owner) moving_.push_back(c);
    }
}

void PhysicsWorld::fixedStep(float dt) {
    refresh();
    nextContacts_.clear();
    solver_.step(dt, gravity, bodies_, broad_, layers_, nextContacts_);
    nextContacts_.finish();
    broad_.rebuild(true);  // bodies moved
    findTriggerPairs();
    queueEvents();
    // Delivered from a local list: callbacks may destroy colliders, which edits the pair sets.
    std::vector<PhysicsEvent> events;
    events.swap(events_);
    for (const PhysicsEvent& e : events) EventDispatcher::deliver(e);
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the capacity
}

// Only what moves has a travel: the pairs read it of no other proxy. Every mover hands its travel
// over each step, switched off or not, so none is left over for the next.
void PhysicsWorld::gatherTravel() {
    auto& ps = broad_.proxies();
    for (Collider* c : moverCapsules_)
        ps[size_t(c->proxy_)].travel = c == c->mover_ ? c->mover_->takeTravel() : glm::vec3(0.0f);
    // What rides on a body or a mover came the same way.
    for (const Collider* c : moving_) {
        Proxy& p = ps[size_t(c->proxy_)];
        if (c->body_) p.travel = c->body_->travel_;
        else if (c == c->mover_) continue;
        else p.travel = c->mover_->proxy_ >= 0 ? ps[size_t(c->mover_->proxy_)].travel : glm::vec3(0.0f);
    }
}

// Each mover tests the whole way it came this step, so no speed or frame time carries it across
// a trigger between two steps. Both sides of a pair that both move look for it; the pair set
// keeps one.
void PhysicsWorld::findTriggerPairs() {
    gatherTravel();
    nextTriggers_.clear();
    const auto& ps = broad_.proxies();
    for (const Collider* a : moving_) {
        const size_t i = size_t(a->proxy_);
        const Proxy& A = ps[i];
        if (!A.ready) continue;
        const Aabb region = A.shape.box.merged(A.shape.box.translated(-A.travel));
        auto meet = [&](int j) {
            const Proxy& B = ps[size_t(j)];
            if (size_t(j) == i || !B.ready) return;
            if (!A.trigger && !B.trigger) return;
            if (A.owner == B.owner) return;
            if (layers_.ignores(A.layer, B.layer)) return;
            const glm::vec3 relative = A.travel - (B.owner ? B.travel : glm::vec3(0.0f));
            if (!geometry::sweptOverlap(A.shape, relative, B.shape)) return;
            // The lower id stays first, so callbacks run in the same order whichever side found it.
            if (B.owner && B.id < A.id)
                nextTriggers_.add({PairSet::key(A.id, B.id), B.collider, A.collider});
            else
                nextTriggers_.add({PairSet::key(A.id, B.id), A.collider, B.collider});
        };
        // A solid mover meets triggers only, and most of the track is solid.
        if (A.trigger)
            broad_.query(region, meet);
        else
            broad_.queryTriggers(region, meet);
    }
    nextTriggers_.finish();
}

PhysicsEvent PhysicsWorld::makeEvent(PhysicsEvent::Kind kind, const PairRecord& r) const {
    PhysicsEvent e;
    e.kind = kind;
    e.a = r.a;
    e.b = r.b;
    e.aObject = &r.a->gameObject();
    e.bObject = &r.b->gameObject();
    if (r.a->body_) e.aBodyObject = r.a->ownerObject_;
    if (r.b->body_) e.bBodyObject = r.b->ownerObject_;
    e.point = r.point;
    e.normal = r.normal;
    e.relativeVelocity = r.relativeVelocity;
    return e;
}

void PhysicsWorld::queueEvents() {
    using K = PhysicsEvent::Kind;
    auto stillThere = [this](const Collider* c) {
        return c->proxy_ >= 0 && broad_.proxies()[size_t(c->proxy_)].active && c->ready_;
    };
    triggers_.diff(
        nextTriggers_, [&](const PairRecord& r) { events_.push_back(makeEvent(K::TriggerEnter, r)); },
        [&](const PairRecord& r) {
            // A side that went inactive or was disabled leaves silently.
            if (stillThere(r.a) && stillThere(r.b)) events_.push_back(makeEvent(K::TriggerExit, r));
        });
    contacts_.diff(
        nextContacts_, [&](const PairRecord& r) { events_.push_back(makeEvent(K::CollisionEnter, r)); },
        [](const PairRecord&) {});
    triggers_.swap(nextTriggers_);
    contacts_.swap(nextContacts_);
}

// ---- Queries -----------------------------------------------------------------------------

void PhysicsWorld::gatherObstacles(const CharacterMover& mover, const Aabb& region, std::vector<Collider*>& out) {
    ensureFresh();
    const int layer = mover.gameObject().layer;
    const auto& ps = broad_.proxies();
    broad_.query(region, [&](int j) {
        const Proxy& p = ps[size_t(j)];
        if (p.trigger || p.mover || (p.body && !p.body->isKinematic)) return;
        if (layers_.ignores(layer, p.layer) || !p.collider->isActiveAndEnabled()) return;
        out.push_back(p.collider);
    });
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers) {
    float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance >= 0.0f)) return false;
    ensureFresh();
    const glm::vec3 dir = direction / len;
    const float reach = std::min(maxDistance, 1e6f);
    Aabb region{glm::min(origin, origin + dir * reach), glm::max(origin, origin + dir * reach)};
    const auto& ps = broad_.proxies();
    bool found = false;
    broad_.query(region, [&](int j) {
        const Proxy& p = ps[size_t(j)];
        if ((p.trigger && !hitTriggers) || !inMask(layerMask, p.layer)) return;
        if (!p.collider->isActiveAndEnabled()) return;  // switched off since the last refresh
        float d;
        glm::vec3 n;
        if (!geometry::raycast(p.shape, origin, dir, found ? hit.distance : reach, d, n)) return;
        found = true;
        hit.collider = p.collider;
        hit.object = &p.collider->gameObject();
        hit.distance = d;
        hit.normal = n;
        hit.point = origin + dir * d;
    });
    return found;
}

void PhysicsWorld::overlap(const WorldShape& shape, uint32_t layerMask, bool includeTriggers,
                           std::vector<Collider*>& out) {
    ensureFresh();
    out.clear();
    const auto& ps = broad_.proxies();
    broad_.query(shape.box, [&](int j) {
        const Proxy& p = ps[size_t(j)];
        if ((p.trigger && !includeTriggers) || !inMask(layerMask, p.layer)) return;
        if (p.collider->isActiveAndEnabled() && geometry::overlap(shape, p.shape)) out.push_back(p.collider);
    });
}

std::vector<Collider*> PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                uint32_t layerMask, bool includeTriggers) {
    std::vector<Collider*> out;
    overlapBox(center, halfExtents, out, layerMask, includeTriggers);
    return out;
}

void PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, std::vector<Collider*>& out,
                              uint32_t layerMask, bool includeTriggers) {
    overlap(WorldShape::makeBox(Aabb::around(center, glm::abs(halfExtents))), layerMask, includeTriggers, out);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) {
    std::vector<Collider*> out;
    overlapSphere(center, radius, out, layerMask, includeTriggers);
    return out;
}

void PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 uint32_t layerMask, bool includeTriggers) {
    overlap(WorldShape::makeCapsule(center, center, std::abs(radius)), layerMask, includeTriggers, out);
}

}  // namespace kv
