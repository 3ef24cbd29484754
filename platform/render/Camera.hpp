#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.hpp"

namespace kv {

// A perspective camera. It looks along its object's forward (+Z), with +Y up and +X to the
// right on screen.
class Camera : public Component {
public:
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // The enabled camera on the active object tagged "MainCamera", or null.
    static Camera* main();

    // World to view space in the GL convention (the camera looks down -Z). Scale is ignored.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 projectionMatrix() const;  // aspect of kv::Screen
    float aspect() const;

    // World point to screen pixels of kv::Screen: x to the right and y up from the bottom-left
    // corner, z = distance in world units in front of the camera along its forward. A point
    // behind the camera has z < 0 (its x and y are then mirrored and not meaningful); a point
    // on the camera plane maps to the screen centre with z = 0.
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    // Screen pixels (as above) at distance z in front of the camera back to a world point.
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;

private:
    // Every sword's marker asks for the screen point each frame: the view (an inverse) and the
    // projection are kept while the pose and the lens they came from hold the same bits.
    struct Kept {
        bool made = false;
        glm::vec3 at{0.0f};
        glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
        glm::mat4 view{1.0f};
        glm::vec4 lens{0.0f};  // field of view, aspect, near, far
        bool lensMade = false;
        glm::mat4 projection{1.0f};
    };
    mutable Kept kept_;
};

}  // namespace kv
