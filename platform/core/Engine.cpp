#include "platform/core/Engine.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/core/Log.hpp"

namespace kv {

namespace {
Engine* g_current = nullptr;
// A list that leaves gaps where entries go closes them at once, and tells each entry its new place.
template <class T>
void closeGaps(std::vector<T*>& list, uint32_t T::*place) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->*place = uint32_t(i);
}
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> f;
    return f;
}
}  // namespace

namespace detail {
// These three answer 0 when there is no engine, where the Time functions assert that there is one.
uint64_t currentFrame() { return g_current ? g_current->time().frameCount : 0; }
double currentGameTime() { return g_current ? g_current->time().time : 0; }
double currentRealTime() { return g_current ? g_current->time().unscaledTime : 0; }
}  // namespace detail

// ---- Time --------------------------------------------------------------------------------

float Time::deltaTime() {
    // Within a fixed step this is the step's length, so the same movement code works in update()
    // and fixedUpdate().
    auto& t = Engine::current().time();
    return t.inFixedStep ? fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float Time::timeScale() { return Engine::current().time().timeScale; }
// Held at 0 or above, so game time can stand still but not run backwards; unscaledTime goes on
// regardless.
void Time::setTimeScale(float scale) { Engine::current().time().timeScale = std::max(0.0f, scale); }
double Time::time() { return Engine::current().time().time; }
double Time::unscaledTime() { return Engine::current().time().unscaledTime; }
double Time::timeSinceLevelLoad() {
    auto& t = Engine::current().time();
    return t.time - t.levelLoadTime;
}
uint64_t Time::frameCount() { return Engine::current().time().frameCount; }

// ---- Engine ------------------------------------------------------------------------------

Engine::Engine() {
    assert(!g_current && "one engine at a time");
    g_current = this;
    objects_.reserve(4096);
    components_.reserve(8192);
    treeScratch_.reserve(256);
    treeComponents_.reserve(512);
    invocations_.reserve(64);
    pendingDestroy_.reserve(256);
    delayedDestroy_.reserve(64);
    parking_.reserve(64);
    // A frame in which many pooled clones come back lists each of their components to start.
    startCandidates_.reserve(512);
    startQueue_.reserve(512);
}

Engine::~Engine() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invocations_.clear();
    for (auto* o : std::vector<GameObject*>(objects_))
        if (o && !o->parent()) destroyTree(*o);
    compact();
    systems_.clear();
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current);
    return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }

GameObject& Engine::create(std::string name, GameObject* parent) {
    auto& slots = detail::slots();
    uint32_t slot;
    if (!freeSlots().empty()) {
        slot = freeSlots().back();
        freeSlots().pop_back();
    } else {
        slot = uint32_t(slots.size());
        slots.push_back({});
    }
    if (owned_.size() <= slot) owned_.resize(slot + 1);
    owned_[slot].reset(new GameObject(*this, std::move(name)));
    GameObject& o = *owned_[slot];
    o.id_ = {slot, slots[slot].generation};
    slots[slot].object = &o;
    o.listIndex_ = uint32_t(objects_.size());
    objects_.push_back(&o);
    // compact() lists the dead and frees their slots: room for all of them is made here, where
    // building allocates anyway, so that a frame which only destroys allocates nothing.
    if (freeSlots().capacity() < slots.size()) freeSlots().reserve(slots.capacity());
    if (deadScratch_.capacity() < objects_.size()) deadScratch_.reserve(objects_.capacity());
    joinTagList(o);
    if (parent) o.setParent(parent, false);
    return o;
}

void Engine::registerComponent(Component& c) {
    c.listIndex_ = uint32_t(components_.size());
    components_.push_back(&c);
    c.joined_ = ++joins_;
    pendingAwake_.push_back(&c);
    startCandidates_.push_back(&c);
}

void Engine::awakePending() {
    // Awake may build more objects; take the list first.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c->dead_ || c->awoken_) continue;
        if (!c->object_->activeInHierarchy()) continue;  // awoken when first activated
        // Set before the call, so that a nested pass over the list can't awaken it twice.
        c->awoken_ = true;
        c->awake();
        // Tested after awake(), which may have disabled or destroyed the component.
        if (c->enabled && !c->dead_) c->onEnable();
    }
    pendingAwake_.clear();
}

// Gives a tree new ids while its objects stay where they are. An object at slot 7, generation 3
// becomes generation 4, and a delayed destroy or routine that holds the old id finds nothing
// alive.
void Engine::renewIdentity(GameObject& root) {
    if (root.destroyed_) return;
    // Routines go at their next turn, when their owner's old id no longer resolves: the clone may
    // be released from inside one of its own routines, which must not be torn down while it runs.
    for (auto& c : root.components_) cancelInvoke(*c, nullptr);
    ObjectId& id = root.id_;
    id.generation = ++detail::slots()[id.slot].generation;
    for (auto* child : root.children_) renewIdentity(*child);
}

// ---- Parking ----------------------------------------------------------------------------

void Engine::park(GameObject& o, float delay) {
    // Only a request; processParking() does the work. Without a delay the due time is 0, which
    // game time has already reached.
    if (o.destroyed_ || o.parked_) return;
    parking_.push_back({o.id(), delay > 0 ? time_.time + delay : 0.0});
}

// Where destruction happens: by then the frame is over for whatever the tree did in it.
void Engine::processParking() {
    // By index: an onDisable may ask for more.
    size_t kept = 0;
    for (size_t i = 0; i < parking_.size(); ++i) {
        // A copy, as parkNow() may add requests and move the list's storage.
        const DelayedDestroy p = parking_[i];
        // The object was destroyed, or parked under this id before: the request lapses.
        if (!detail::alive(p.id)) continue;
        if (p.due > time_.time) {
            // Requests that must wait close up over the handled ones: of A (due), B (later) and C
            // (due), B moves to place 0 and the list shrinks to one.
            parking_[kept++] = p;
            continue;
        }
        parkNow(*detail::slots()[p.id.slot].object);
    }
    parking_.resize(kept);
}

void Engine::parkNow(GameObject& root) {
    if (root.destroyed_ || root.parked_) return;
    root.setActive(false);
    renewIdentity(root);
    // The tree's parts, less those parked alone before: they are out already.
    treeScratch_.clear();
    treeScratch_.push_back(&root);
    for (size_t i = 0; i < treeScratch_.size(); ++i)
        for (GameObject* child : treeScratch_[i]->children_) treeScratch_.push_back(child);
    std::erase_if(treeScratch_, [](GameObject* o) { return std::exchange(o->parked_, true); });
    auto parked = [](const Component* c) { return c->object_->parked_; };
    std::erase_if(updating_, parked);
    std::erase_if(lateUpdating_, parked);
    std::erase_if(fixedUpdating_, parked);
    for (GameObject* o : treeScratch_)
        for (auto& s : systems_) s->objectParked(*o);
}

void Engine::rejoin(GameObject& root) {
    if (root.destroyed_ || !root.parked_) return;
    // To the ends of the lists, in the order they were built, as new objects would be.
    treeScratch_.clear();
    treeScratch_.push_back(&root);
    for (size_t i = 0; i < treeScratch_.size(); ++i)
        for (GameObject* child : treeScratch_[i]->children_) treeScratch_.push_back(child);
    std::sort(treeScratch_.begin(), treeScratch_.end(),
              [](const GameObject* a, const GameObject* b) { return a->listIndex_ < b->listIndex_; });
    treeComponents_.clear();
    for (GameObject* o : treeScratch_) {
        objects_[o->listIndex_] = nullptr;
        ++objectGaps_;
        if (objects_.size() == objects_.capacity()) closeObjectGaps();  // rather than grow
        o->listIndex_ = uint32_t(objects_.size());
        objects_.push_back(o);
        o->parked_ = false;
        leaveTagList(*o, o->tag_);
        joinTagList(*o);
        for (auto& c : o->components_) treeComponents_.push_back(c.get());
    }
    std::sort(treeComponents_.begin(), treeComponents_.end(),
              [](const Component* a, const Component* b) { return a->listIndex_ < b->listIndex_; });
    for (Component* c : treeComponents_) {
        components_[c->listIndex_] = nullptr;
        ++componentGaps_;
        if (components_.size() == components_.capacity()) closeComponentGaps();
        c->listIndex_ = uint32_t(components_.size());
        components_.push_back(c);
        c->skipsUpdate_ = c->skipsLateUpdate_ = c->skipsFixedUpdate_ = false;
        c->started_ = false;
        c->joined_ = ++joins_;
        startCandidates_.push_back(c);
    }
    if (objectGaps_ > 64 && objectGaps_ * 2 > objects_.size()) closeObjectGaps();
    if (componentGaps_ > 64 && componentGaps_ * 2 > components_.size()) closeComponentGaps();
    for (GameObject* o : treeScratch_)
        for (auto& s : systems_) s->objectRejoined(*o);
    root.setActive(true);
}

void Engine::closeObjectGaps() const {
    closeGaps(objects_, &GameObject::listIndex_);
    objectGaps_ = 0;
}

void Engine::closeComponentGaps() {
    closeGaps(components_, &Component::listIndex_);
    componentGaps_ = 0;
}

void Engine::closeTagGaps(TagList& list) {
    closeGaps(list.objects, &GameObject::tagIndex_);
    list.gaps = 0;
}

void Engine::joinTagList(GameObject& o) {
    TagList& list = byTag_[o.tag_];
    if (list.gaps && list.objects.size() == list.objects.capacity()) closeTagGaps(list);
    o.tagIndex_ = uint32_t(list.objects.size());
    list.objects.push_back(&o);
}

void Engine::leaveTagList(GameObject& o, std::string_view tag) {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    TagList& list = it->second;
    if (o.tagIndex_ >= list.objects.size() || list.objects[o.tagIndex_] != &o) return;
    list.objects[o.tagIndex_] = nullptr;
    if (++list.gaps > 16 && list.gaps * 2 > list.objects.size()) closeTagGaps(list);
}

void Engine::tagChanged(GameObject& o, const std::string& oldTag) {
    leaveTagList(o, oldTag);
    joinTagList(o);
}

GameObject* Engine::find(std::string_view name) const {
    for (auto* o : objects_)
        if (o && !o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o;
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (auto* o : it->second.objects)
        if (o && !o->destroyed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (auto* o : it->second.objects)
        if (o && !o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

// Destroys at the end of the frame, or at the end of the first frame past the delay. A delayed
// request holds an id and not a pointer, so it lapses if the object is destroyed or parked first.
void Engine::destroy(GameObject& o, float delay) {
    if (o.destroyed_) return;
    if (delay > 0) {
        delayedDestroy_.push_back({o.id(), time_.time + delay});
        return;
    }
    pendingDestroy_.push_back(&o);
}

// Frees the tree before it returns, so the reference passed in must not be used afterwards.
void Engine::destroyImmediate(GameObject& o) {
    if (o.destroyed_) return;
    destroyTree(o);
    compact();
}

void Engine::dontDestroyOnLoad(GameObject& o) {
    // The mark goes on the root because unloadScene() reads it on roots alone; on a child it would
    // have no effect.
    GameObject* root = &o;
    while (root->parent()) root = root->parent();
    root->persistent_ = true;
}

void Engine::destroyTree(GameObject& o) {
    if (o.destroyed_) return;
    // By index, not over a copy: the children leave the list only in compact(), and one built by
    // an onDestroy below goes with its parent instead of being left without one.
    for (size_t i = 0; i < o.children_.size(); ++i) destroyTree(*o.children_[i]);
    // Set before the callbacks, so an onDestroy that destroys this object again returns at once.
    // The children have had theirs by now.
    o.destroyed_ = true;
    for (auto& c : o.components_) {
        // Pairs with awake(): a component that was never awoken gets no onDestroy().
        if (c->awoken_) c->onDestroy();
        c->dead_ = true;
    }
    // The systems can still read the object here; its memory goes in compact().
    for (auto& s : systems_) s->objectDestroyed(o);
    componentsDirty_ = true;
}

void Engine::compact() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    auto deadC = [](Component* c) { return c->dead_; };
    std::erase_if(components_, [](Component* c) { return !c || c->dead_; });
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->listIndex_ = uint32_t(i);
    componentGaps_ = 0;
    std::erase_if(updating_, deadC);
    std::erase_if(lateUpdating_, deadC);
    std::erase_if(fixedUpdating_, deadC);
    std::erase_if(pendingAwake_, deadC);
    std::erase_if(startCandidates_, deadC);
    std::erase_if(waitingInView_, deadC);
    if (std::erase_if(startQueue_, [](const QueuedStart& q) { return q.c->dead_; }))
        std::make_heap(startQueue_.begin(), startQueue_.end());
    for (auto& r : routines_)
        if (r.handle && r.owner->dead_) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
    std::erase_if(invocations_, [](const Invocation& i) { return i.owner->dead_; });
    for (auto& [tag, list] : byTag_) {
        std::erase_if(list.objects, [](GameObject* o) { return o && o->destroyed_; });
        closeTagGaps(list);
    }

    auto& slots = detail::slots();
    // The list is kept between calls, so a steady frame that removes objects allocates nothing;
    // taken out while in use, in case a destructor below finds its way back here.
    std::vector<GameObject*> dead = std::move(deadScratch_);
    dead.clear();
    std::erase_if(objects_, [&](GameObject* o) {
        if (!o) return true;
        if (!o->destroyed_) return false;
        dead.push_back(o);
        return true;
    });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->listIndex_ = uint32_t(i);
    objectGaps_ = 0;
    for (auto* o : dead) {
        if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o);
        uint32_t slot = o->id_.slot;
        slots[slot].object = nullptr;
        slots[slot].generation++;
        freeSlots().push_back(slot);
    }
    for (auto* o : dead) owned_[o->id_.slot].reset();
    dead.clear();
    if (dead.capacity() > deadScratch_.capacity()) deadScratch_ = std::move(dead);
}

// ---- Scheduling --------------------------------------------------------------------------

void Engine::schedule(Component& owner, MethodKey key, Component::MethodCall call, float first, float period) {
    invocations_.push_back({&owner, owner.gameObject().id(), key, call, time_.time + first, period});
}

// Only marks the entries, since this may be called from an operation that runInvocations() is
// running; that loop sweeps them out at its end.
void Engine::cancelInvoke(Component& owner, const MethodKey* key) {
    for (auto& i : invocations_)
        if (i.owner == &owner && (!key || i.key == *key)) i.cancelled = true;
}

bool Engine::isInvoking(const Component& owner, const MethodKey& key) const {
    for (auto& i : invocations_)
        if (i.owner == &owner && !i.cancelled && i.key == key) return true;
    return false;
}

void Engine::runInvocations() {
    // Index loop: an invoked operation may schedule more.
    for (size_t n = 0; n < invocations_.size(); ++n) {
        if (invocations_[n].cancelled || invocations_[n].due > time_.time) continue;
        if (!detail::alive(invocations_[n].ownerId) || invocations_[n].owner->dead_) {
            invocations_[n].cancelled = true;
            continue;
        }
        // Read out before it runs, as the list may grow (and move) meanwhile.
        Component& owner = *invocations_[n].owner;
        const MethodKey key = invocations_[n].key;
        const Component::MethodCall call = invocations_[n].call;
        if (invocations_[n].period >= 0)
            invocations_[n].due += std::max(invocations_[n].period, 1e-4f);
        else
            invocations_[n].cancelled = true;
        call(owner, key);
    }
    if (std::any_of(invocations_.begin(), invocations_.end(), [](auto& i) { return i.cancelled; }))
        std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
}

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    RoutineId id = nextRoutineId_++;
    h.resume();  // runs to its first wait, as a started routine does
    // A routine that ends without waiting never enters the list; its id is valid but matches
    // nothing.
    if (h.done()) {
        h.destroy();
        return id;
    }
    routines_.push_back({id, &owner, owner.gameObject().id(), h});
    return id;
}

// Empties the entry but leaves it in place, as runRoutines() walks the list by index and sweeps
// empty ones afterwards. An unknown or finished id does nothing.
void Engine::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
}

void Engine::stopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
}

// The strict frame test makes a wait last into another frame, even one of zero seconds: begun in
// frame 10, it is due in frame 11 at the earliest.
bool Engine::routineDue(const RoutineWait& w) const {
    switch (w.kind) {
        case RoutineWait::None: return true;
        case RoutineWait::NextFrame: return time_.frameCount > w.sinceFrame;
        case RoutineWait::GameSeconds: return time_.frameCount > w.sinceFrame && time_.time >= w.until;
        case RoutineWait::RealSeconds: return time_.frameCount > w.sinceFrame && time_.unscaledTime >= w.until;
        // Not due in the normal pass: runRoutines(true) looks for this kind itself.
        case RoutineWait::EndOfFrame: return false;
        case RoutineWait::Until: return time_.frameCount > w.sinceFrame && w.poll(w.pollData);
    }
    return false;
}

void Engine::resume(RoutineEntry& r) {
    Routine::Handle h = r.handle;
    // Cleared so that a wait already served isn't taken for the next one.
    h.promise().wait = {};
    h.resume();
    if (h.done()) {
        // The entry may have moved if the routine started another one; find it by id.
        for (auto& e : routines_)
            if (e.id == r.id || e.handle == h) {
                h.destroy();
                e.handle = {};
                break;
            }
    }
}

// Runs twice a frame: with false between the updates and the late updates, with true after
// rendering for routines that wait for the frame's end. Routines started meanwhile join the list
// and are looked at in the same pass.
void Engine::runRoutines(bool endOfFrameOnly) {
    for (size_t n = 0; n < routines_.size(); ++n) {
        if (!routines_[n].handle) continue;
        if (!detail::alive(routines_[n].ownerId) || routines_[n].owner->dead_) {
            routines_[n].handle.destroy();
            routines_[n].handle = {};
            continue;
        }
        const RoutineWait& w = routines_[n].handle.promise().wait;
        bool due = endOfFrameOnly ? w.kind == RoutineWait::EndOfFrame : routineDue(w);
        if (due) {
            // A copy, because the routine may start another one and move the list's storage while
            // it runs.
            RoutineEntry copy = routines_[n];
            resume(copy);
        }
    }
    if (std::any_of(routines_.begin(), routines_.end(), [](auto& r) { return !r.handle; }))
        std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// ---- Scenes ------------------------------------------------------------------------------

bool Engine::loadScene(std::string_view name) {
    int idx = scenes_.indexOf(std::string(name));
    if (!scenes_.at(idx)) {
        Log::info("no scene named {}", name);
        return false;
    }
    // Only noted: the caller runs on in the old scene, and the last request of a frame wins.
    pendingScene_ = idx;
    return true;
}

bool Engine::loadScene(int index) {
    if (!scenes_.at(index)) return false;
    pendingScene_ = index;
    return true;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    int idx = scenes_.indexOf(std::string(name));
    if (!scenes_.at(idx)) {
        Log::info("no scene named {}", name);
        return op;
    }
    pendingAsync_ = op;
    asyncScene_ = idx;
    asyncFrames_ = 0;
    return op;
}

void Engine::unloadScene() {
    for (auto* o : std::vector<GameObject*>(objects_))
        if (o && !o->parent() && !o->persistent_) destroyTree(*o);
    pendingDestroy_.clear();
    delayedDestroy_.clear();
    parking_.clear();
    compact();
}

void Engine::loadSceneNow(int index) {
    const SceneEntry* entry = scenes_.at(index);
    if (!entry) return;
    unloadScene();
    // Set before the build, so code that runs in it sees the new scene's name and a level time of
    // 0.
    active_ = {entry->name, index};
    time_.levelLoadTime = time_.time;
    entry->build(*this);
    // The systems hear of the scene once its active objects are awake. Their start() waits for the
    // next frame.
    awakePending();
    for (auto& s : systems_) s->sceneLoaded();
}

void Engine::processSceneLoad() {
    if (pendingAsync_) {
        // The new scene is built in code in one go; the load reports its stages over two frames
        // so a loading bar has something to show, and stops at 0.9 until activation is allowed.
        // It takes over one frame after reaching 0.9, so a bar is seen full before it goes.
        ++asyncFrames_;
        // Reads 0.45 in the first frame and 0.9 from the second on.
        pendingAsync_->progress = std::min(0.9f, 0.45f * float(asyncFrames_));
        if (asyncFrames_ >= 3 && pendingAsync_->allowSceneActivation) {
            // Taken out first, so the scene being built can ask for an async load of its own.
            auto op = std::move(pendingAsync_);
            loadSceneNow(asyncScene_);
            op->progress = 1.0f;
            op->isDone = true;
            // A plain request still waiting is dropped, or it would replace the new scene a frame
            // later.
            pendingScene_ = -1;
            return;
        }
    }
    if (pendingScene_ >= 0) {
        // Reset before loading, so a request made during the build survives and is served next
        // frame. A plain load also drops an async one in progress.
        int idx = std::exchange(pendingScene_, -1);
        pendingAsync_.reset();
        loadSceneNow(idx);
    }
}

// ---- The frame ---------------------------------------------------------------------------

void Engine::runFixedSteps() {
    // Collects scaled time and spends it in equal steps. If a step were 0.02 s, a frame of 0.05 s
    // would run two and carry 0.01 s over. At time scale 0 nothing is added.
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    while (time_.fixedAccumulator >= Time::fixedDeltaTime && steps < 8) {
        time_.fixedAccumulator -= Time::fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        // The systems step before the components, whose fixedUpdate() therefore sees this step's
        // results.
        for (auto& s : systems_) s->fixedStep(Time::fixedDeltaTime);
        runStep(fixedUpdating_, &Component::skipsFixedUpdate_, [](Component& c) { c.fixedUpdate(); });
        time_.inFixedStep = false;
    }
    if (steps == 8) time_.fixedAccumulator = 0;  // too far behind: drop the backlog
}

// Starts what can start, in the order it was built (or came back from a pool). What cannot start
// yet waits: out of view until its object comes into view (which makes it a candidate again),
// in view on waitingInView_. A start may build objects or show others: those built or shown after
// the one starting start in this pass, the others at the next.
void Engine::runStarts() {
    const auto canStart = [](const Component* c) {
        return c->awoken_ && c->enabled && c->object_->activeInHierarchy_;
    };
    if (startCandidates_.empty() && std::none_of(waitingInView_.begin(), waitingInView_.end(), canStart)) return;
    startQueue_.clear();
    for (Component* c : startCandidates_) startQueue_.push_back({c->joined_, c});
    for (Component* c : waitingInView_) startQueue_.push_back({c->joined_, c});
    startCandidates_.clear();
    waitingInView_.clear();
    std::make_heap(startQueue_.begin(), startQueue_.end());
    Component* last = nullptr;
    while (!startQueue_.empty()) {
        std::pop_heap(startQueue_.begin(), startQueue_.end());
        const QueuedStart q = startQueue_.back();
        startQueue_.pop_back();
        Component* c = q.c;
        // Queued twice, or since back from a pool with a later place (queued again under it).
        if (c == last || q.joined != c->joined_) continue;
        last = c;
        if (c->dead_ || c->started_ || c->object_->parked_) continue;
        if (!canStart(c)) {
            if (c->object_->activeInHierarchy_) waitingInView_.push_back(c);
            continue;
        }
        c->started_ = true;
        joinSteps(*c);
        c->start();
        size_t kept = 0;
        for (Component* n : startCandidates_) {
            if (n->joined_ > q.joined) {
                startQueue_.push_back({n->joined_, n});
                std::push_heap(startQueue_.begin(), startQueue_.end());
            } else {
                startCandidates_[kept++] = n;
            }
        }
        startCandidates_.resize(kept);
    }
}

// Keeps the three lists sorted by joined_, however late a component starts: 3 joining a list of 1,
// 2 and 5 goes between 2 and 5.
void Engine::joinSteps(Component& c) {
    const auto before = [](const Component* a, const Component* b) { return a->joined_ < b->joined_; };
    for (std::vector<Component*>* list : {&updating_, &lateUpdating_, &fixedUpdating_}) {
        if (list->empty() || list->back()->joined_ < c.joined_)
            list->push_back(&c);  // the common case: the newest built starts last
        else
            list->insert(std::upper_bound(list->begin(), list->end(), &c, before), &c);
    }
}

// One pass of a step over its list. A component that is disabled or inactive misses its turn but
// keeps its place; one whose skips flag is set leaves the list.
template <class Step>
void Engine::runStep(std::vector<Component*>& list, bool Component::*skips, Step step) {
    // Components added by a step join the end of the list and wait for the next pass; the ones
    // found without the step are closed up behind the loop.
    const size_t n = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->*skips) continue;
        list[kept++] = c;
        if (!c->started_ || c->dead_ || !c->enabled || !c->object_->activeInHierarchy_) continue;
        step(*c);
        // The base method has just raised the flag, so the place is given back and the next
        // component overwrites it.
        if (c->*skips) --kept;
    }
    // Closes the gap before any newcomers: with n = 5, two dropped and one added, places 3 and 4
    // go and the newcomer moves from 5 to 3.
    if (kept < n) list.erase(list.begin() + long(kept), list.begin() + long(n));
}

void Engine::runUpdates(bool late) {
    if (late)
        runStep(lateUpdating_, &Component::skipsLateUpdate_, [](Component& c) { c.lateUpdate(); });
    else
        runStep(updating_, &Component::skipsUpdate_, [](Component& c) { c.update(); });
}

void Engine::processDestruction() {
    if (!parking_.empty()) processParking();
    if (!delayedDestroy_.empty()) {
        for (auto& d : delayedDestroy_)
            if (d.due <= time_.time && detail::alive(d.id))
                pendingDestroy_.push_back(detail::slots()[d.id.slot].object);
        std::erase_if(delayedDestroy_, [&](const DelayedDestroy& d) { return d.due <= time_.time || !detail::alive(d.id); });
    }
    // The dirty flag counts too: a tree may have been marked with nothing left in the queue.
    if (pendingDestroy_.empty() && !componentsDirty_) return;
    // By index, as an onDestroy may add to the queue, which is then served in this same pass.
    // Memory is freed once, after the loop, so the queued pointers hold throughout, and an object
    // queued twice is stopped by its destroyed_ flag.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) destroyTree(*pendingDestroy_[i]);
    pendingDestroy_.clear();
    compact();
}

void Engine::frame(float realDelta) {
    time_.frameCount++;
    // A long stall counts as maximumDeltaTime at most, and a negative delta as 0. Both clocks add
    // up this limited value.
    time_.unscaledDeltaTime = std::clamp(realDelta, 0.0f, Time::maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;

    for (auto& s : systems_) s->beginFrame();
    // Awakes come before the fixed steps and starts, because runStarts() passes over what isn't
    // awoken.
    awakePending();
    runFixedSteps();
    runStarts();
    runUpdates(false);
    runInvocations();
    runRoutines(false);
    runUpdates(true);
    for (auto& s : systems_) s->render();
    runRoutines(true);
    for (auto& s : systems_) s->endFrame();
    // Removal waits until the steps, rendering and systems are done with the objects. The scene
    // change comes last, as it tears down the non-persistent ones.
    processDestruction();
    processSceneLoad();
}

void Engine::applicationQuit() {
    if (quitNoticeSent_) return;
    quitNoticeSent_ = true;
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i] && !components_[i]->dead_) components_[i]->onApplicationQuit();
}

}  // namespace kv
