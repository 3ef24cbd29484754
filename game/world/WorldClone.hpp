#pragma once
#include <memory>
#include <string>
#include <string_view>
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

class PooledClone;

using TemplateList = std::vector<const kv::Prefab*>;

// What the run's pools ask of a component of the scene or of a clone they build ahead of need:
// the templates it clones through them (the spawner its enemies, an enemy its kill effect and
// bubble), to be built ahead too; and, on a clone built ahead, to take now what it would
// otherwise allocate when the clone first wakes in the run.
class ReadyAhead {
public:
    virtual void clonedTemplates(TemplateList&) const {}
    virtual void getReady() {}

protected:
    ~ReadyAhead() = default;
};

// How many clones of a template the run builds when it starts, by the template's name: the most
// the run was seen to need at once at any level, with room to spare (0 for any other template).
size_t clonesAhead(std::string_view templateName);

// The run scene's pools, on one object of the scene, gone with it.
//
// When the run starts, every template the scene's components name (and the templates those
// clones name in turn) gets the clones clonesAhead gives it, so the run builds none: they wait
// parked, out of every list of the frame and out of the physics, and the first time each is
// needed it wakes and joins the frame as a clone built at that moment would (rejoin), so the run
// plays as if it had been built then. Once used, a clone goes back to its pool as before.
class ClonePools : public kv::Component {
public:
    ~ClonePools() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Builds clones of `prefab` until `count` exist, parked until needed.
    void buildAhead(const kv::Prefab& prefab, size_t count);

    // How many clones of each template to build ahead, by its name.
    size_t (*sizes)(std::string_view templateName) = clonesAhead;

    static ClonePools* current();
    kv::GameObject& clone(const kv::Prefab& prefab, glm::vec3 position, kv::GameObject* parent);
    kv::GameObject& cloneUnder(const kv::Prefab& prefab, kv::GameObject& parent);
    void remove(kv::GameObject& clone, float delay);
    size_t pooledCount() const;  // clones kept idle across every pool
    size_t poolCount() const { return pools_.size(); }
    size_t builtCount() const;  // clones made across every pool, ahead or when needed
    size_t waitingCount() const;  // clones built ahead and not needed yet

private:
    friend class PooledClone;
    struct Pool {
        std::string name;
        std::unique_ptr<kv::ObjectPool> pool;
        std::vector<PooledClone*> waiting;  // built ahead, parked
        size_t ahead = 0;                   // how many were built ahead
    };

    struct Due {
        kv::Ref<kv::GameObject> clone;
        double at;
    };
    Pool& poolFor(const kv::Prefab& prefab);
    void releaseNow(kv::GameObject& clone);
    void buildAheadForScene();
    kv::GameObject* takeWaiting(Pool& pool, kv::GameObject* parent, const glm::vec3* position);
    void forget(PooledClone& clone);

    bool buildingAhead_ = false;

    std::vector<Pool> pools_;
    std::vector<Due> due_;
    std::vector<kv::GameObject*> releasing_;
};

}  // namespace korvane
