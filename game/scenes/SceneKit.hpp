#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace korvane::kit {

using MaterialPtr = std::shared_ptr<kv::Material>;

// Building blocks for scenes made in code, each from a description with designated initialisers.
// A part is an object with a primitive mesh.
struct PartDesc {
    kv::GameObject* parent = nullptr;
    std::string name;
    kv::Mesh mesh = kv::Mesh::Box;
    glm::vec3 position{0};
    glm::vec3 scale{1};
    MaterialPtr material;
    glm::vec3 eulerDegrees{0};
};

// A solid or trigger box collider on its own object, sized in world units.
struct BoxDesc {
    kv::GameObject* parent = nullptr;
    std::string name;
    glm::vec3 center{0};
    glm::vec3 size{1};
    bool trigger = false;
    Tag tag{};  // none: left untagged
};

kv::GameObject& part(kv::Engine& e, PartDesc d);
kv::GameObject& group(kv::Engine& e, kv::GameObject* parent, std::string name, glm::vec3 position = glm::vec3(0));
kv::GameObject& box(kv::Engine& e, BoxDesc d);
MaterialPtr material(std::string name, glm::vec3 rgb, std::string shader = "Standard");
glm::vec4 rgb(int hex, float alpha = 1.0f);

}  // namespace korvane::kit
