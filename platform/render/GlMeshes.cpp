/*
 * Puts the geometry of each mesh, in its flat and coarse variants, into static buffers, and draws
 * batches of instances from one shared buffer. create() must run first, with a GL context current.
 * After that each frame uploads its instances once, and then draw() points the instance attributes
 * at a batch's part of that buffer. The vertex arrays remember the geometry's layout, so only the
 * instance pointers change from draw to draw.
 */
#include "platform/render/GlMeshes.hpp"

#include <cstddef>

#include "platform/render/MeshBuilder.hpp"
#include "platform/render/Shaders.hpp"

namespace kv {

// Deleting GL objects needs the context they belong to, so this must run before the context goes
// away.
GlMeshes::~GlMeshes() {
    for (auto& g : geometry_) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vertices) glDeleteBuffers(1, &g.vertices);
        if (g.indices) glDeleteBuffers(1, &g.indices);
    }
    if (instances_) glDeleteBuffers(1, &instances_);
}

void GlMeshes::create() {
    glGenBuffers(1, &instances_);
    for (size_t m = 0; m < kMeshCount; ++m)
        for (int variant = 0; variant < 4; ++variant) {
            // Bit 1 is flat and bit 0 is coarse, the same layout as slot(): mesh 1, flat and not
            // coarse, is slot 6.
            const bool flat = variant & 2, coarse = variant & 1;
            MeshData data = buildMesh(Mesh(m), flat, coarse);
            Geometry& g = geometry_[slot(Mesh(m), flat, coarse)];
            glGenVertexArrays(1, &g.vao);
            glBindVertexArray(g.vao);
            glGenBuffers(1, &g.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                         GL_STATIC_DRAW);
            glGenBuffers(1, &g.indices);
            // The vertex array records this binding, so it has to be made while g.vao is bound;
            // draw() then needs no index buffer of its own.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint16_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            g.indexCount = GLsizei(data.indices.size());
            glEnableVertexAttribArray(shaders::kPosition);
            glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(shaders::kNormal);
            glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            // These attributes advance once per instance instead of once per vertex. Their
            // pointers are left to draw(), since they depend on where a batch starts.
            for (unsigned a = shaders::kModel; a <= shaders::kEmission; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        }
    glBindVertexArray(0);
}

void GlMeshes::uploadInstances(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    size_t bytes = instances.size() * sizeof(InstanceData);
    // Half as much again is added when the buffer is too small, so a slowly growing scene does not
    // change the size each frame: 1000 bytes needed makes 1500.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes + bytes / 2;
    // Fresh storage each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
}

void GlMeshes::draw(const Batch& batch) {
    const Geometry& g = at(batch);
    const uint32_t first = batch.first, count = batch.count;
    glBindVertexArray(g.vao);
    // glVertexAttribPointer takes whichever buffer is bound here, so this must come before the
    // pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // The draw call has no argument for a first instance, so the start goes into the pointers:
    // first = 10 skips ten InstanceData records.
    const size_t base = size_t(first) * sizeof(InstanceData);
    for (unsigned col = 0; col < 4; ++col)
        glVertexAttribPointer(shaders::kModel + col, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + offsetof(InstanceData, model) + col * sizeof(glm::vec4)));
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(shaders::kEmission, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, emission)));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(count));
}

}  // namespace kv
