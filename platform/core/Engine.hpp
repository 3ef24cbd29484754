#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/System.hpp"
#include "platform/core/Time.hpp"

namespace kv {

// Owns every object, the scene list and the frame loop. One engine runs at a time; the game
// reaches it through the free functions below and Engine::current().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // Objects
    GameObject& create(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject& object, float delaySeconds = 0);
    void destroyImmediate(GameObject& object);
    void dontDestroyOnLoad(GameObject& object);
    GameObject* find(std::string_view name) const;  // active objects only
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const;
    template <class T>
    T* findComponentIncludingInactive() const;
    size_t objectCount() const { return objects_.size() - objectGaps_; }
    // Live objects in the order they were built (or came back from a pool).
    const std::vector<GameObject*>& objects() const {
        if (objectGaps_) closeObjectGaps();
        return objects_;
    }
    // Runs the awake step of everything built since the last call (after a tree is complete).
    void awakePending();
    // Gives a tree new identities, as a pool does with a clone it takes back: handles taken of
    // the tree and its components stop resolving, and its pending invokes and routines end.
    void renewIdentity(GameObject& root);
    // Puts a pooled tree away where destroy would remove it: at the end of the frame, or once
    // `delaySeconds` of game time have passed. It goes inactive, handles of it stop resolving, its
    // components leave the frame's steps and the systems let go of it, but it stays built for
    // rejoin(). A part of a tree may be parked alone; the tree's rejoin brings it back too.
    void park(GameObject& object, float delaySeconds = 0);
    // Takes a parked tree back as a freshly built one joins the frame: after everything built
    // before it (objects, tag lists, every step), its components started again at the next start
    // pass, new to the systems, and active. Parts parked alone come back with their own active
    // flag, which is the caller's to set.
    void rejoin(GameObject& root);

    // Scenes
    SceneList& scenes() { return scenes_; }
    const ActiveScene& activeScene() const { return active_; }
    bool loadScene(std::string_view name);  // at the end of this frame; false if no such scene
    bool loadScene(int index);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    void loadSceneNow(int index);  // immediately, outside a frame (start-up, tests)

    // Systems
    template <class T>
    T& addSystem(std::unique_ptr<T> s) {
        T& r = *s;
        systems_.push_back(std::move(s));
        return r;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // The frame
    void frame(float realDeltaSeconds);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void applicationQuit();  // the application-quit notice, once

    // Used by Component
    void schedule(Component& owner, MethodKey key, Component::MethodCall call, float first, float period);
    void cancelInvoke(Component& owner, const MethodKey* key);
    bool isInvoking(const Component& owner, const MethodKey& key) const;
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);

    // Used by GameObject
    void registerComponent(Component& c);
    void tagChanged(GameObject& o, const std::string& oldTag);

private:
    friend class GameObject;  // tells the engine when an object comes into view
    struct Invocation {
        Component* owner;
        ObjectId ownerId;
        MethodKey key;
        Component::MethodCall call;
        double due;
        float period;  // < 0: once
        bool cancelled = false;
    };
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        ObjectId ownerId;
        Routine::Handle handle;
    };
    struct DelayedDestroy {
        ObjectId id;
        double due;
    };

    void runFixedSteps();
    void runStarts();
    // A component joins the step lists once it has started, at the place it was built in.
    void joinSteps(Component& c);
    void runUpdates(bool late);
    // Calls `step` on every live, started, enabled and active component of `list`, and drops from
    // the list those that turn out not to have that step.
    template <class Step>
    void runStep(std::vector<Component*>& list, bool Component::*skips, Step step);
    void runInvocations();
    void runRoutines(bool endOfFrameOnly);
    bool routineDue(const RoutineWait& w) const;
    void resume(RoutineEntry& r);
    void processDestruction();
    void processParking();
    void parkNow(GameObject& root);
    void destroyTree(GameObject& o);
    void processSceneLoad();
    void unloadScene();
    void compact();
    void closeObjectGaps() const;
    void closeComponentGaps();
    // A tag's objects in the order they were built or came back; like the object and component
    // lists it may hold gaps (null) where one was taken out to come back at the end.
    struct TagList {
        std::vector<GameObject*> objects;
        size_t gaps = 0;
    };
    void closeTagGaps(TagList& list);
    void leaveTagList(GameObject& o, std::string_view tag);
    void joinTagList(GameObject& o);

    TimeState time_;
    SceneList scenes_;
    ActiveScene active_;
    int pendingScene_ = -1;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    int asyncScene_ = -1;
    int asyncFrames_ = 0;

    std::vector<std::unique_ptr<GameObject>> owned_;  // indexed by slot, for this engine
    // Live objects and components in creation order. A tree that comes back from a pool leaves a
    // gap (null) where it was and goes to the end, so a rejoin costs the size of the tree, not of
    // the scene; the gaps are closed before the list is shown, or once they are half of it.
    mutable std::vector<GameObject*> objects_;
    mutable size_t objectGaps_ = 0;
    std::vector<Component*> components_;
    size_t componentGaps_ = 0;
    // The started components that may have the step, in the order they were built (or came back
    // from a pool). One still waiting to start is not in them: a pool's spare objects that have
    // not yet been used would otherwise be stepped past three times a frame.
    std::vector<Component*> updating_, lateUpdating_, fixedUpdating_;
    uint64_t joins_ = 0;
    std::vector<Component*> pendingAwake_;
    // What may start at the next start pass: components built or back from a pool, and those of
    // objects that came into view, since the last pass (a few, not the pool's spares that wait
    // out of view). Any order, repeats allowed; the pass takes them in the order they were built.
    std::vector<Component*> startCandidates_;
    // The pass under way, soonest built on top, each with the place it had when it was queued.
    struct QueuedStart {
        uint64_t joined;
        Component* c;
        bool operator<(const QueuedStart& o) const { return joined > o.joined; }
    };
    std::vector<QueuedStart> startQueue_;
    // The waiting components that were in view at the last pass (disabled, say): switching one on
    // tells nobody, so these few are looked at each frame, and a pass runs when one could start.
    std::vector<Component*> waitingInView_;
    // Looked up by the string_view callers hold, without building a string for it.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    std::unordered_map<std::string, TagList, TagHash, std::equal_to<>> byTag_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<GameObject*> deadScratch_;  // compact()'s list of the objects it removes
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<DelayedDestroy> parking_;  // due 0: at the end of this frame
    std::vector<GameObject*> treeScratch_;    // park() and rejoin()'s lists of a tree's parts
    std::vector<Component*> treeComponents_;
    std::vector<Invocation> invocations_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<std::unique_ptr<System>> systems_;
    bool componentsDirty_ = false;
    bool quitRequested_ = false;
    bool quitNoticeSent_ = false;
};

template <class T>
T* Engine::findComponent() const {
    for (auto* o : objects_)
        if (o && o->activeInHierarchy())
            if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Engine::findComponentIncludingInactive() const {
    for (auto* o : objects_)
        if (o && !o->destroyed())
            if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

// Shorthands the game uses, on the current engine.
inline GameObject* find(std::string_view name) { return Engine::current().find(name); }
inline GameObject* findWithTag(std::string_view tag) { return Engine::current().findWithTag(tag); }
inline void destroy(GameObject& o, float delay = 0) { Engine::current().destroy(o, delay); }
inline void destroy(GameObject* o, float delay = 0) {
    if (o) Engine::current().destroy(*o, delay);
}

}  // namespace kv
