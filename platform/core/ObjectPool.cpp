#include "platform/core/ObjectPool.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"

namespace kv {

GameObject& ObjectPool::acquire(glm::vec3 position, glm::quat rotation, GameObject* parent) {
    while (!idle_.empty()) {
        GameObject* clone = idle_.back().get();
        idle_.pop_back();
        if (!clone || clone->destroyed()) continue;
        clone->setParent(parent, false);
        clone->transform().setPosition(position);
        clone->transform().setRotation(rotation);
        clone->setActive(true);
        return *clone;
    }
    return instantiate(prefab_, position, rotation, parent);
}

GameObject& ObjectPool::acquireAsBuilt(GameObject* parent) {
    while (!idle_.empty()) {
        GameObject* clone = idle_.back().get();
        idle_.pop_back();
        if (!clone || clone->destroyed()) continue;
        clone->setParent(parent, false);
        Transform& t = clone->transform();
        t.localPosition = built_.position;
        t.localRotation = built_.rotation;
        t.localScale = built_.scale;
        clone->setActive(true);
        return *clone;
    }
    GameObject& clone = instantiate(prefab_, parent);
    if (!builtKnown_) {
        const Transform& t = clone.transform();
        built_ = {t.localPosition, t.localRotation, t.localScale};
        builtKnown_ = true;
    }
    return clone;
}

void ObjectPool::release(GameObject& clone) {
    if (clone.destroyed()) return;
    const bool already = std::any_of(idle_.begin(), idle_.end(), [&](const Ref<GameObject>& r) { return r.get() == &clone; });
    if (already) return;
    clone.setActive(false);
    clone.engine().renewIdentity(clone);
    idle_.emplace_back(clone);
}

void ObjectPool::prewarm(size_t count) {
    idle_.reserve(idle_.size() + count);
    for (size_t i = 0; i < count; ++i) release(instantiate(prefab_));
}

size_t ObjectPool::idle() const {
    return size_t(std::count_if(idle_.begin(), idle_.end(), [](const Ref<GameObject>& r) { return bool(r); }));
}

}  // namespace kv
