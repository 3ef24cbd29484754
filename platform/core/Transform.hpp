#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kv {

class GameObject;

// Placement relative to the parent; world values are derived by walking up the parents.
class Transform {
public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    explicit Transform(GameObject& owner) : owner_(&owner) {}

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    void translate(const glm::vec3& delta) { setPosition(position() + delta); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

private:
    GameObject* owner_;
};

}  // namespace kv
