/*
 * Builds each primitive in its flat, smooth, fine and coarse forms and checks the triangles: size,
 * normals, winding and triangle count. The tables here are indexed by the number of the Mesh
 * value, so they must stay in the order of that enumeration and cover all kMeshCount entries.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.hpp"

namespace kv {
namespace {

const char* name(Mesh m) {
    static const char* names[] = {"Box", "Sphere", "Cylinder", "Cone", "Capsule", "Plane", "Quad"};
    return names[int(m)];
}

// Bounds of a primitive at scale 1. Not all fit a unit cube: a cylinder or capsule is 2 high and a
// plane 10 by 10.
struct Extent {
    glm::vec3 lo, hi;
};

// The sizes the game builds its models from.
const Extent kExtents[] = {
    {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},       {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},       {{-5, 0, -5}, {5, 0, 5}},
    {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
};

TEST(MeshBuilder, EveryPrimitiveHasItsSizeAndOutwardWinding) {
    for (size_t m = 0; m < kMeshCount; ++m)
        for (int variant = 0; variant < 4; ++variant) {
            // Two bits give the four combinations: 0 is smooth and fine, 1 flat, 2 coarse, 3 both.
            // Coarse geometry must keep the same extents, or an object would change size with
            // distance.
            const bool flat = variant & 1, coarse = variant & 2;
            SCOPED_TRACE(std::string(name(Mesh(m))) + (flat ? " flat" : " smooth") + (coarse ? " coarse" : ""));
            MeshData d = buildMesh(Mesh(m), flat, coarse);
            ASSERT_FALSE(d.indices.empty());
            ASSERT_EQ(d.indices.size() % 3, 0u);
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (const MeshVertex& v : d.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4);
            }
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(lo[a], kExtents[m].lo[a], 1e-4) << "axis " << a;
                EXPECT_NEAR(hi[a], kExtents[m].hi[a], 1e-4) << "axis " << a;
            }
            // Culling keeps a face by its winding: the right-hand normal must agree with the
            // vertex normals, which point away from the inside.
            int wrong = 0;
            for (size_t i = 0; i < d.indices.size(); i += 3) {
                ASSERT_LT(d.indices[i + 2], d.vertices.size());
                const MeshVertex &a = d.vertices[d.indices[i]], &b = d.vertices[d.indices[i + 1]],
                                 &c = d.vertices[d.indices[i + 2]];
                glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                // A triangle with no area, as can occur where corners coincide, has no direction
                // to compare.
                if (glm::length(face) < 1e-7f) continue;
                if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
            }
            EXPECT_EQ(wrong, 0);
        }
}

TEST(MeshBuilder, ClosedShapesFaceAwayFromTheirCentre) {
    // These shapes surround the origin, so a triangle's centroid serves as its outward direction,
    // independent of the stored normals. Plane and Quad pass through the origin, where that
    // product would be 0.
    for (Mesh m : {Mesh::Box, Mesh::Sphere, Mesh::Cylinder, Mesh::Cone, Mesh::Capsule}) {
        MeshData d = buildMesh(m, true, true);
        int inward = 0;
        for (size_t i = 0; i < d.indices.size(); i += 3) {
            glm::vec3 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
                      c = d.vertices[d.indices[i + 2]].position;
            glm::vec3 face = glm::cross(b - a, c - a);
            if (glm::dot(face, (a + b + c) / 3.0f) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << name(m);
    }
}

TEST(MeshBuilder, FacetedGeometryHasOneNormalPerTriangle) {
    MeshData d = buildMesh(Mesh::Sphere, true);
    for (size_t i = 0; i < d.indices.size(); i += 3) {
        // The three corners carry exactly the same normal, so no interpolation softens the facet.
        glm::vec3 n = d.vertices[d.indices[i]].normal;
        EXPECT_EQ(n, d.vertices[d.indices[i + 1]].normal);
        EXPECT_EQ(n, d.vertices[d.indices[i + 2]].normal);
    }
    // Smooth shading shares vertices between faces, so it has fewer corners than three a face.
    MeshData smooth = buildMesh(Mesh::Sphere, false);
    EXPECT_LT(smooth.vertices.size(), smooth.indices.size());
}

TEST(MeshBuilder, CoarseGeometryHasFewerTriangles) {
    // Three indices make a triangle, so comparing index counts compares triangles.
    for (Mesh m : {Mesh::Sphere, Mesh::Cylinder, Mesh::Cone, Mesh::Capsule, Mesh::Plane})
        for (bool flat : {false, true})
            EXPECT_LT(buildMesh(m, flat, true).indices.size(), buildMesh(m, flat, false).indices.size())
                << name(m) << (flat ? " flat" : "");
}

}  // namespace
}  // namespace kv
