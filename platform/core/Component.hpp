#pragma once
#include <cstring>
#include <functional>
#include <typeinfo>

#include "platform/core/Routine.hpp"

namespace kv {

class GameObject;
class Engine;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;

// Identifies a member operation for cancelInvoke: the bytes of the member pointer and its type.
struct MethodKey {
    const std::type_info* type = nullptr;
    unsigned char bytes[16] = {};
    template <class T>
    static MethodKey of(void (T::*m)()) {
        static_assert(sizeof(m) <= sizeof(bytes));
        MethodKey k;
        k.type = &typeid(m);
        std::memcpy(k.bytes, &m, sizeof(m));
        return k;
    }
    bool operator==(const MethodKey& o) const {
        return type && o.type && *type == *o.type && std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
    }
};

// A behaviour on an object. The engine calls the steps by timing; fields are filled by the scene.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    bool enabled = true;
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onApplicationQuit() {}

    // Runs an operation of this component later on game time, or again and again.
    template <class T>
    void invoke(void (T::*m)(), float seconds) {
        schedule(MethodKey::of(m), [this, m] { (static_cast<T*>(this)->*m)(); }, seconds, -1.0f);
    }
    template <class T>
    void invokeRepeating(void (T::*m)(), float first, float period) {
        schedule(MethodKey::of(m), [this, m] { (static_cast<T*>(this)->*m)(); }, first, period);
    }
    template <class T>
    void cancelInvoke(void (T::*m)()) {
        cancel(MethodKey::of(m));
    }
    void cancelAllInvokes();
    template <class T>
    bool isInvoking(void (T::*m)()) const {
        return invoking(MethodKey::of(m));
    }

    // Starts a timed routine owned by this component; it runs at once up to its first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

private:
    friend class GameObject;
    friend class Engine;
    void schedule(MethodKey key, std::function<void()> fn, float first, float period);
    void cancel(const MethodKey& key);
    bool invoking(const MethodKey& key) const;

    GameObject* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool dead_ = false;
};

}  // namespace kv
