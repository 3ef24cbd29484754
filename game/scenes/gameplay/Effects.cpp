/*
 * Makes burst templates: the colour overload creates an unlit material and passes it to the other,
 * which returns a recipe for a root with cubes and a Burst to drive them. The material is made
 * once and shared by the cubes, while the number of cubes is worked out when the recipe runs.
 */
#include "game/scenes/gameplay/Effects.hpp"

#include <algorithm>
#include <cmath>

#include "game/common/Burst.hpp"
#include "game/scenes/SceneKit.hpp"
#include "platform/render/QualitySettings.hpp"

namespace korvane::effects {

kv::Prefab burst(const char* name, glm::vec3 color, int pieces, float pieceSize, float speed, float lifetime,
                 float upward) {
    return burst(name, kit::material(std::string(name) + "Mat", color, "Unlit"), pieces, pieceSize, speed, lifetime,
                 upward);
}

kv::Prefab burst(const char* name, std::shared_ptr<kv::Material> mat, int pieces, float pieceSize, float speed,
                 float lifetime, float upward) {
    // The name is copied: callers build it on the fly, and the template outlives their string.
    return {name, [=, name = std::string(name)](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& root = e.create(name);
                // Rounded, but at least one, so a small burst survives a low quality level: 3
                // pieces at a scale of 0.5 make 2, at 0.1 they would round to 0 and make 1.
                const int n = std::max(1, int(std::lround(float(pieces) * kv::QualitySettings::current().particleScale)));
                for (int i = 0; i < n; ++i)
                    kit::part(e, {.parent = &root,
                                  .name = "piece",
                                  .mesh = kv::Mesh::Box,
                                  .position = glm::vec3(0),
                                  .scale = glm::vec3(pieceSize),
                                  .material = mat});
                auto& b = root.addComponent<Burst>();
                b.speed = speed;
                b.lifetime = lifetime;
                b.upward = upward;
                return root;
            }};
}

}  // namespace korvane::effects
