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
    // Binds the batch's geometry with its instance attributes, then draws it.
    void draw(const Batch& batch);
    size_t triangles(const Batch& batch) const { return size_t(at(batch).indexCount / 3) * batch.count; }

private:
    struct Geometry {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    static size_t slot(Mesh mesh, bool flat, bool coarse) { return size_t(mesh) * 4 + size_t(flat) * 2 + size_t(coarse); }
    const Geometry& at(const Batch& b) const { return geometry_[slot(b.mesh, b.flat, b.coarse)]; }

    std::array<Geometry, kMeshCount * 4> geometry_{};
    GLuint instances_ = 0;
    size_t instanceCapacity_ = 0;
};

}  // namespace kv
