#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SameBits.hpp"

namespace kv {

class GameObject;

// Placement relative to the parent; world values are derived by walking up the parents.
//
// The world matrix is kept and reused while the local values and the parent's world matrix are
// what it was made from. The local values change only through the setters, which mark them
// changed; each new world matrix gets a number of its own, by which the children see that theirs
// is out of date.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    const glm::vec3& localPosition() const { return position_; }
    const glm::quat& localRotation() const { return rotation_; }
    const glm::vec3& localScale() const { return scale_; }
    // Writing back the value already held is no change: what was derived from it stays.
    void setLocalPosition(const glm::vec3& p) { assign(position_, p); }
    void setLocalRotation(const glm::quat& r) { assign(rotation_, r); }
    void setLocalScale(const glm::vec3& s) { assign(scale_, s); }

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    void translate(const glm::vec3& delta) { setPosition(position() + delta); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    // Changes whenever the world matrix does, so what is derived from it can be kept until then.
    uint64_t worldVersion() const { return checkedInThisPass() ? version_ : refreshWorld(); }

    // While one is alive, nothing writes a transform (the physics reading every collider's place
    // in one go): each transform then compares its locals once, not once for every object below it.
    class ReadOnlyPass {
    public:
        ReadOnlyPass();
        ~ReadOnlyPass();
        ReadOnlyPass(const ReadOnlyPass&) = delete;
        ReadOnlyPass& operator=(const ReadOnlyPass&) = delete;

    private:
        uint64_t outer_;  // the pass this one sits in, if any: it goes on after this one
    };

private:
    template <class T>
    void assign(T& local, const T& value) {
        if (sameBits(local, value)) return;
        local = value;
        changed_ = true;
    }
    // Brings world_ up to date with the locals and the parents; returns its number.
    uint64_t refreshWorld() const;
    [[gnu::noinline]] uint64_t remake(const Transform* parent, uint64_t parentVersion) const;
    // Found up to date in the read-only pass under way: nothing can have changed since.
    bool checkedInThisPass() const { return pass_ != 0 && checkedInPass_ == pass_ && version_ != 0; }

    static inline uint64_t pass_ = 0;  // the read-only pass under way, 0: none

    GameObject* owner_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
    mutable bool changed_ = true;  // a local was set since world_ was made
    mutable glm::mat4 world_{1.0f};
    mutable const Transform* madeUnder_ = nullptr;  // the parent's transform it was made under
    mutable uint64_t parentVersion_ = 0;
    mutable uint64_t version_ = 0;  // 0: never made
    mutable uint64_t checkedInPass_ = 0;  // the read-only pass that last found it up to date
};

}  // namespace kv
