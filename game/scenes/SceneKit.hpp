#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace korvane::kit {

using MaterialPtr = std::shared_ptr<kv::Material>;

// Building blocks for scenes made in code: a part is an object with a primitive mesh.
kv::GameObject& part(kv::Engine& e, kv::GameObject* parent, std::string name, kv::Mesh mesh, glm::vec3 position,
                     glm::vec3 scale, const MaterialPtr& material, glm::vec3 eulerDegrees = glm::vec3(0));
kv::GameObject& group(kv::Engine& e, kv::GameObject* parent, std::string name, glm::vec3 position = glm::vec3(0));
// A solid or trigger box collider on its own object, sized in world units.
kv::GameObject& box(kv::Engine& e, kv::GameObject* parent, std::string name, glm::vec3 center, glm::vec3 size,
                    bool trigger, std::string tag = {});
MaterialPtr material(std::string name, glm::vec3 rgb, std::string shader = "Standard");
glm::vec4 rgb(int hex, float alpha = 1.0f);

}  // namespace korvane::kit
