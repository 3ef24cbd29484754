/*
 * Turns description structs into engine objects for scenes built in code. Every object starts as a
 * bare named node at a position local to its parent, and a mesh or a collider is then added to it.
 */
#include "game/scenes/SceneKit.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace korvane::kit {

kv::GameObject& group(kv::Engine& e, kv::GameObject* parent, std::string name, glm::vec3 position) {
    kv::GameObject& g = e.create(std::move(name), parent);
    g.transform().setLocalPosition(position);
    return g;
}

kv::GameObject& part(kv::Engine& e, PartDesc d) {
    kv::GameObject& o = group(e, d.parent, std::move(d.name), d.position);
    o.transform().setLocalScale(d.scale);
    // glm builds a quaternion from Euler angles in radians, so the degrees are converted first.
    o.transform().setLocalRotation(glm::quat(glm::radians(d.eulerDegrees)));
    auto& r = o.addComponent<kv::MeshRenderer>();
    r.mesh = d.mesh;
    r.material = std::move(d.material);
    return o;
}

kv::GameObject& box(kv::Engine& e, BoxDesc d) {
    kv::GameObject& o = group(e, d.parent, std::move(d.name), d.center);
    if (!d.tag.name.empty()) o.setTag(d.tag);
    // The size goes to the collider and not to the transform's scale, so children of the box are
    // not stretched.
    auto& c = o.addComponent<kv::BoxCollider>();
    c.size = d.size;
    c.isTrigger = d.trigger;
    return o;
}

glm::vec4 rgb(int hex, float alpha) {
    // The colour is packed as 0xRRGGBB: 0xFF8000 gives 1.0, about 0.502 and 0. Bits above the
    // lowest 24 are ignored.
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f, alpha};
}

MaterialPtr material(std::string name, glm::vec3 c, std::string shader) {
    return kv::Material::create(std::move(name), glm::vec4(c, 1.0f), std::move(shader));
}

}  // namespace korvane::kit
