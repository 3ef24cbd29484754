#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"

namespace kv {

class GameObject;

// Clones of one template, kept for reuse so that spawning in a run allocates nothing once the
// pool has grown to what the run needs.
//
// acquire() hands out a released clone (or builds one when none is left), placed and active;
// release() deactivates it and keeps it. A released clone is a new object as far as anyone else
// can tell: handles taken of it, and of its components, test false, and its pending invokes and
// routines end, so nothing from its last life reaches into the next. Its components are awoken
// and started once; they see onDisable() at release and onEnable() at reuse, which is where a
// pooled behaviour puts itself back to its first state. A pooled clone may still be destroyed
// (with its scene, say): the pool then forgets it.
class ObjectPool {
public:
    explicit ObjectPool(Prefab prefab) : prefab_(std::move(prefab)) {}

    GameObject& acquire(glm::vec3 position = glm::vec3(0), glm::quat rotation = glm::quat(1, 0, 0, 0),
                        GameObject* parent = nullptr);
    // Under `parent` where the template builds it (as instantiate(prefab, parent) places it): for
    // interface parts, whose place is their local offset inside the parent.
    GameObject& acquireAsBuilt(GameObject* parent);
    void release(GameObject& clone);  // a clone already released is left alone
    // Builds clones ahead of need (at scene start), released at once.
    void prewarm(size_t count);
    // Clones of the template built elsewhere (ahead of need, kept apart) that may be released
    // here later: the idle list makes room for them too.
    void adopt(size_t clones);

    size_t idle() const;  // released clones that are still alive
    size_t built() const { return built_; }  // clones made from the template so far
    const Prefab& prefab() const { return prefab_; }

private:
    void grow();
    struct Placement {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
    };
    Prefab prefab_;
    std::vector<Ref<GameObject>> idle_;
    Placement asBuilt_;  // the root's local placement as the template makes it
    bool asBuiltKnown_ = false;
    size_t built_ = 0;
    size_t adopted_ = 0;
};

}  // namespace kv
