/*
 * Turns the object's forward into the unit direction the light travels.
 */
#include "platform/render/Light.hpp"

#include "platform/core/GameObject.hpp"

namespace kv {

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

}  // namespace kv
