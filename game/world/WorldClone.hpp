#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/ObjectPool.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane {

// Every enemy, hazard, effect and bubble of the run is cloned and removed here, so a run that has
// warmed up builds nothing new: while the scene carries ClonePools, clones come from one pool per
// template and go back to it. Without it (small test scenes) they are built and destroyed.
//
// A pooled clone lives again and again: its components put themselves back to their first state
// in onEnable, and anything they do once (finding the robot) they keep.
kv::GameObject& worldClone(const kv::Prefab& prefab, glm::vec3 position, kv::GameObject* parent = nullptr);
// The same for interface parts: under `parent` at the template's own offset.
kv::GameObject& worldCloneUnder(const kv::Prefab& prefab, kv::GameObject& parent);
// Clones `prefab` at `position` when the scene gave one; effects are optional decoration.
kv::GameObject* cloneIfAny(const kv::Prefab& prefab, glm::vec3 position);
// Removes a clone at the end of the frame, as destroy does, or after `delay` seconds of game time.
// A clone already waiting to go keeps its first delay, unless it is now removed at once.
void worldDestroy(kv::GameObject& clone, float delay = 0);
void worldDestroy(kv::GameObject* clone, float delay = 0);

// A floating reward bubble: its first child holds the text (child 0) and a sprite (child 1).
// The bubble removes itself after two seconds.
kv::GameObject* rewardBubble(const kv::Prefab& bubble, glm::vec3 position, const std::string& text,
                             kv::GameObject* parent = nullptr);

// The run scene's pools, on one object of the scene, gone with it.
class ClonePools : public kv::Component {
public:
    ~ClonePools() override;
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    static ClonePools* current();
    kv::GameObject& clone(const kv::Prefab& prefab, glm::vec3 position, kv::GameObject* parent);
    kv::GameObject& cloneUnder(const kv::Prefab& prefab, kv::GameObject& parent);
    void remove(kv::GameObject& clone, float delay);
    size_t pooledCount() const;  // clones kept idle across every pool
    size_t poolCount() const { return pools_.size(); }
    size_t builtCount() const;  // clones made across every pool: a pool growing to what the run needs

private:
    struct Pool {
        std::string name;
        std::unique_ptr<kv::ObjectPool> pool;
    };
    struct Due {
        kv::Ref<kv::GameObject> clone;
        double at;
    };
    kv::ObjectPool& poolFor(const kv::Prefab& prefab);
    void releaseNow(kv::GameObject& clone);

    std::vector<Pool> pools_;
    std::vector<Due> due_;
    std::vector<kv::GameObject*> releasing_;
};

}  // namespace korvane
