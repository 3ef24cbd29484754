/*
 * Keeps released clones as weak handles in a list used as a stack, so the last one released goes
 * out first. Acquiring pops handles until one still resolves, and builds a clone only when the
 * list runs dry. Each build is counted before it happens, so the list already has room when that
 * clone comes back.
 */
#include "platform/core/ObjectPool.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"

namespace kv {

GameObject& ObjectPool::acquire(glm::vec3 position, glm::quat rotation, GameObject* parent) {
    while (!idle_.empty()) {
        GameObject* clone = idle_.back().get();
        idle_.pop_back();
        if (!clone || clone->destroyed()) continue;
        // The parent goes first: setPosition and setRotation turn world values into local ones
        // through whatever parent is set.
        clone->setParent(parent, false);
        clone->transform().setPosition(position);
        clone->transform().setRotation(rotation);
        clone->setActive(true);
        return *clone;
    }
    grow();
    return instantiate(prefab_, position, rotation, parent);
}

GameObject& ObjectPool::acquireAsBuilt(GameObject* parent) {
    while (!idle_.empty()) {
        GameObject* clone = idle_.back().get();
        idle_.pop_back();
        if (!clone || clone->destroyed()) continue;
        clone->setParent(parent, false);
        Transform& t = clone->transform();
        t.setLocalPosition(asBuilt_.position);
        t.setLocalRotation(asBuilt_.rotation);
        t.setLocalScale(asBuilt_.scale);
        clone->setActive(true);
        return *clone;
    }
    grow();
    GameObject& clone = instantiate(prefab_, parent);
    if (!asBuiltKnown_) {
        const Transform& t = clone.transform();
        asBuilt_ = {t.localPosition(), t.localRotation(), t.localScale()};
        asBuiltKnown_ = true;
    }
    return clone;
}

// The idle list has room for every clone there is, so releasing one never allocates.
void ObjectPool::grow() {
    ++built_;
    // Doubling keeps reallocations rare: the first clone reserves 8 places, the ninth finds them
    // too few and reserves 18.
    if (const size_t all = built_ + adopted_; idle_.capacity() < all) idle_.reserve(std::max<size_t>(8, all * 2));
}

void ObjectPool::adopt(size_t clones) {
    adopted_ += clones;
    if (const size_t all = built_ + adopted_; idle_.capacity() < all) idle_.reserve(all);
}

void ObjectPool::release(GameObject& clone) {
    if (clone.destroyed()) return;
    const bool already = std::any_of(idle_.begin(), idle_.end(), [&](const Ref<GameObject>& r) { return r.get() == &clone; });
    if (already) return;
    clone.setActive(false);
    // The identity is renewed before the handle is taken; a handle taken earlier would stop
    // resolving and the pool would lose the clone.
    clone.engine().renewIdentity(clone);
    idle_.emplace_back(clone);
}

void ObjectPool::prewarm(size_t count) {
    idle_.reserve(idle_.size() + count);
    for (size_t i = 0; i < count; ++i) {
        grow();
        release(instantiate(prefab_));
    }
}

// Counts live handles, since a destroyed clone's entry stays listed until an acquire pops it.
size_t ObjectPool::idle() const {
    return size_t(std::count_if(idle_.begin(), idle_.end(), [](const Ref<GameObject>& r) { return bool(r); }));
}

}  // namespace kv
