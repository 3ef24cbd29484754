#include "game/scenes/SceneKit.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace korvane::kit {

kv::GameObject& group(kv::Engine& e, kv::GameObject* parent, std::string name, glm::vec3 position) {
    kv::GameObject& g = e.create(std::move(name), parent);
    g.transform().localPosition = position;
    return g;
}

kv::GameObject& part(kv::Engine& e, kv::GameObject* parent, std::string name, kv::Mesh mesh, glm::vec3 position,
                     glm::vec3 scale, const MaterialPtr& mat, glm::vec3 eulerDegrees) {
    kv::GameObject& o = group(e, parent, std::move(name), position);
    o.transform().localScale = scale;
    o.transform().localRotation = glm::quat(glm::radians(eulerDegrees));
    auto& r = o.addComponent<kv::MeshRenderer>();
    r.mesh = mesh;
    r.material = mat;
    return o;
}

kv::GameObject& box(kv::Engine& e, kv::GameObject* parent, std::string name, glm::vec3 center, glm::vec3 size,
                    bool trigger, std::string tag) {
    kv::GameObject& o = group(e, parent, std::move(name), center);
    if (!tag.empty()) o.setTag(std::move(tag));
    auto& c = o.addComponent<kv::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

glm::vec4 rgb(int hex, float alpha) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f, alpha};
}

MaterialPtr material(std::string name, glm::vec3 c, std::string shader) {
    return kv::Material::create(std::move(name), glm::vec4(c, 1.0f), std::move(shader));
}

}  // namespace korvane::kit
