#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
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
    // A component that does not override one of these three is taken off that step's list the
    // first time the engine calls it, so a scene full of parts that never update costs nothing.
    virtual void update() { skipsUpdate_ = true; }
    virtual void lateUpdate() { skipsLateUpdate_ = true; }
    virtual void fixedUpdate() { skipsFixedUpdate_ = true; }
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
        schedule(MethodKey::of(m), &callMethod<T>, seconds, -1.0f);
    }
    template <class T>
    void invokeRepeating(void (T::*m)(), float first, float period) {
        schedule(MethodKey::of(m), &callMethod<T>, first, period);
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

    // The most derived type, read once when the component is added.
    const std::type_info& type() const { return *type_; }
    // A small number for that type, given the first time one of its kind is added (0: none yet).
    uint32_t typeId() const { return typeId_; }

private:
    friend class GameObject;
    friend class Engine;
    // What an invocation calls: the operation whose bytes the key holds, on its owner. A plain
    // function rather than a bound call, so scheduling one allocates nothing.
    using MethodCall = void (*)(Component&, const MethodKey&);
    template <class T>
    static void callMethod(Component& owner, const MethodKey& key) {
        void (T::*m)();
        std::memcpy(&m, key.bytes, sizeof(m));
        (static_cast<T&>(owner).*m)();
    }
    void schedule(MethodKey key, MethodCall call, float first, float period);
    void cancel(const MethodKey& key);
    bool invoking(const MethodKey& key) const;

    GameObject* object_ = nullptr;
    const std::type_info* type_ = &typeid(Component);
    uint32_t typeId_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool dead_ = false;
    bool skipsUpdate_ = false, skipsLateUpdate_ = false, skipsFixedUpdate_ = false;
    uint64_t joined_ = 0;  // when it was built or came back from a pool: its place in the step lists
    uint32_t listIndex_ = 0;  // its place in the engine's component list
};

namespace detail {
uint32_t nextComponentTypeId();
template <class T>
uint32_t componentTypeId() {
    static const uint32_t id = nextComponentTypeId();
    return id;
}
}  // namespace detail

// The component as a T, or null when it is not one: what dynamic_cast answers, remembered per
// concrete type, since lookups run every frame over a few dozen types and a cast walks the class
// tree and compares names each time. The memory is indexed by the type's small number, so a
// lookup costs the same wherever the linker puts the type's description.
template <class T>
T* componentAs(Component* c) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        enum : uint8_t { Unknown, IsA, IsNot };
        struct Seen {
            int32_t offset = 0;
            uint8_t answer = Unknown;
        };
        static constexpr uint32_t kTypes = 256;  // more kinds than that are cast every time
        static Seen seen[kTypes];
        if (!c) return nullptr;
        const uint32_t id = c->typeId();
        if (id == 0 || id >= kTypes) return dynamic_cast<T*>(c);
        Seen& s = seen[id];
        if (s.answer == Unknown) {
            T* t = dynamic_cast<T*>(c);
            s = {t ? int32_t(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : 0, t ? IsA : IsNot};
            return t;
        }
        return s.answer == IsA ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset) : nullptr;
    }
}
template <class T>
const T* componentAs(const Component* c) {
    return componentAs<const T>(const_cast<Component*>(c));
}

}  // namespace kv
