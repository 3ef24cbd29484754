#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.hpp"

namespace kv {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangles wound so that the right-hand rule gives the outward normal.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

// The geometry of a primitive (sizes in Mesh.hpp). Faceted geometry has one normal per face and
// fewer segments on round shapes, for the low-poly look. Coarse geometry is for things that
// cover few pixels: same size, fewer triangles.
MeshData buildMesh(Mesh mesh, bool flat, bool coarse = false);
// Triangles of buildMesh(mesh, flat, coarse), worked out once.
uint32_t meshTriangles(Mesh mesh, bool flat, bool coarse);

}  // namespace kv
