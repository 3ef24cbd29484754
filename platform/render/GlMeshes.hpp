#pragma once
#include <array>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/Mesh.hpp"
#include "platform/render/RenderPacket.hpp"

namespace kv {

// Every primitive's geometry, smooth and faceted, in static buffers, each with a vertex array
// whose instance attributes read the shared per-frame instance buffer.
class GlMeshes {
public:
    GlMeshes() = default;
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    void create();
    void uploadInstances(const std::vector<InstanceData>& instances);
    // Binds the geometry with its instance attributes starting at `firstInstance`, then draws.
    void draw(Mesh mesh, bool flat, uint32_t firstInstance, uint32_t count);

private:
    struct Geometry {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    Geometry& geometry(Mesh mesh, bool flat) { return geometry_[size_t(mesh) * 2 + size_t(flat)]; }

    std::array<Geometry, kMeshCount * 2> geometry_{};
    GLuint instances_ = 0;
    size_t instanceCapacity_ = 0;
};

}  // namespace kv
