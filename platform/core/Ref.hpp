#pragma once
#include <cstdint>
#include <vector>

namespace kv {

class GameObject;

struct ObjectId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

namespace detail {
// Slot table shared by every handle: an object's slot generation moves on when it is destroyed,
// so handles taken before then stop resolving.
struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 1;
};
// A plain global, not a function's static: every handle's get() reads it, and a static's guard
// cost more than the check itself.
inline std::vector<Slot> slotTable;
inline std::vector<Slot>& slots() { return slotTable; }
inline bool alive(ObjectId id) {
    auto& s = slots();
    return id.slot < s.size() && s[id.slot].generation == id.generation && s[id.slot].object;
}
ObjectId idOf(const GameObject& o);
template <class T>
ObjectId idOfAny(const T& t);
}  // namespace detail

// A weak handle to an object or a component: tests false once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) id_ = detail::idOfAny(*p);
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
    Ref(const Ref<U>& other) : id_(other.id()), ptr_(other.get()) {}

    T* get() const { return ptr_ && detail::alive(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    ObjectId id() const { return id_; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() { *this = Ref(); }

private:
    ObjectId id_;
    T* ptr_ = nullptr;
};

}  // namespace kv
