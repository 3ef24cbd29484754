/*
 * Builds a small lit stage inside an engine the caller owns: the constructor makes a tagged camera
 * and a light, and add() then places mesh objects beside them. The engine is held by reference and
 * the two pointers lead to components of its objects, so it must outlive the scene.
 */
#pragma once
#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace kv::test {

// A small stage: a camera at the origin looking along +Z and a sun shining down and forward.
struct RenderScene {
    explicit RenderScene(Engine& e) : engine(e) {
        GameObject& c = engine.create("Main Camera");
        c.setTag("MainCamera");
        camera = &c.addComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.2f, 0.8f, 1};
        GameObject& s = engine.create("Sun");
        s.transform().setLocalRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
        sun = &s.addComponent<Light>();
        sun->color = {1, 1, 1, 1};
    }

    // Position and scale are local, so with a parent they are relative to it.
    MeshRenderer& add(Mesh mesh, glm::vec3 position, std::shared_ptr<Material> material,
                      glm::vec3 scale = glm::vec3(1), GameObject* parent = nullptr) {
        GameObject& o = engine.create("prim", parent);
        o.transform().setLocalPosition(position);
        o.transform().setLocalScale(scale);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material = std::move(material);
        return r;
    }

    Engine& engine;
    Camera* camera;
    Light* sun;
};

}  // namespace kv::test
