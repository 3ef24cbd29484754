#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.hpp"

namespace kv {

// What the scene looks like this frame, gathered once and handed to a backend.

// One drawn primitive, laid out exactly as the GPU instance buffer wants it.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;     // rgb, alpha
    glm::vec4 emission;  // rgb added after lighting; a = how much the light counts (1 lit, 0 unlit)
};
static_assert(sizeof(InstanceData) == 24 * sizeof(float));

// A run of instances drawn with one call. Shader variants do not split batches: a variant is
// expressed per instance (colour, emission, light weight), so only the geometry and the GL
// state that cannot vary per instance do.
struct Batch {
    Mesh mesh = Mesh::Box;
    bool flat = false;      // faceted geometry
    bool coarse = false;    // few pixels on screen: fewer triangles
    bool mirrored = false;  // negative scale: the winding is reversed
    bool blended = false;   // alpha below 1, drawn after the opaque scene, back to front
    bool receiver = false;  // marks the stencil so projected shadows may fall on it
    uint32_t first = 0;     // index into RenderPacket::instances
    uint32_t count = 0;
};

struct LightData {
    bool present = false;
    bool directional = true;
    glm::vec3 direction{0, -1, 0};  // where the light travels (directional)
    glm::vec3 position{0};          // point
    glm::vec3 color{0};             // colour x intensity
    float range = 10;
};

struct RenderPacket {
    bool hasCamera = false;
    glm::mat4 view{1}, projection{1};
    glm::vec3 cameraPosition{0}, cameraForward{0, 0, 1};
    glm::vec4 background{0, 0, 0, 1};

    LightData lights[2];
    glm::vec3 ambient{0};
    int fogMode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
    glm::vec3 fogColor{0};
    float fogStart = 0, fogEnd = 1, fogDensity = 0;

    bool shadows = false;      // projected shadows wanted and a sun to cast them
    float shadowPlane = 0;

    std::vector<InstanceData> instances;
    std::vector<Batch> batches;        // opaque first, then blended
    std::vector<Batch> shadowBatches;  // shadow casters; indices into instances as well
    uint32_t culled = 0;               // outside the view, not sent
    uint32_t coarse = 0;               // drawn with the coarse geometry

    void clear();
};

}  // namespace kv
