#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace kv {

enum class LightType { Directional, Point };

// A light. A directional light shines along its object's forward; a point light from its
// object's position out to `range`. The renderer uses the first two enabled lights on active
// objects, in creation order (the first should be the sun: it casts the shadows); the rest are
// ignored.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f, 0.96f, 0.86f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights only

    glm::vec3 direction() const;  // world, unit length
};

}  // namespace kv
