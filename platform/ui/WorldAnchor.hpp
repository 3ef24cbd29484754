#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace kv {

// Pins an interface object (a floating "+1", a distance label) to a point of the 3D world: the
// object and its children are laid out around the main camera's view of its world position
// plus offset, at the size a 1280x720 canvas would give them, under every screen canvas. Its
// UiRect, if any, gives the size and the pivot that lands on the point. Nothing is drawn while
// the point is behind the camera or there is no main camera.
class WorldAnchor : public Component {
public:
    glm::vec3 offset{0};
    float scale = 1.0f;

    WorldAnchor();
    ~WorldAnchor() override;

    static const std::vector<WorldAnchor*>& all();
};

}  // namespace kv
