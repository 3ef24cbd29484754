/*
 * Generates vertices, normals and triangle indices for the primitive shapes. buildMesh() picks a
 * shape and its detail; the round ones come from lathe(), which spins a profile of rings around Y,
 * with cap() closing flat ends and facet() splitting the result for the faceted look. The helpers
 * that append to a MeshData number from its current size, so parts can be combined. Triangles wind
 * counter-clockwise seen from outside, and indices are 16-bit, so a mesh must stay within 65536
 * vertices.
 */
#include "platform/render/MeshBuilder.hpp"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace kv {

namespace {

using V = MeshVertex;

void quad(MeshData& m, V a, V b, V c, V d) {  // a b c d counter-clockwise seen from outside
    auto base = uint16_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base,
                                       uint16_t(base + 2), uint16_t(base + 3)});
}

// Faces share no vertices, because each needs its own normal: 24 vertices and 12 triangles in all.
MeshData box() {
    MeshData m;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            glm::vec3 n(0), u(0), v(0);
            n[axis] = float(sign);
            // The next two axes in cyclic order, so u x v points along the positive axis: for Y, u
            // is Z and v is X.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            if (sign < 0) std::swap(u, v);  // keep u x v along n
            glm::vec3 c = n * 0.5f;
            quad(m, {c - 0.5f * u - 0.5f * v, n}, {c + 0.5f * u - 0.5f * v, n}, {c + 0.5f * u + 0.5f * v, n},
                 {c - 0.5f * u + 0.5f * v, n});
        }
    return m;
}

// A surface of revolution around Y from a profile of (radius, height, normal) rings.
struct Ring {
    float radius, y;
    glm::vec2 normal;  // (outward, up)
};

void lathe(MeshData& m, const std::vector<Ring>& rings, int segments) {
    auto base = uint16_t(m.vertices.size());
    for (const Ring& r : rings)
        for (int s = 0; s <= segments; ++s) {
            float a = glm::two_pi<float>() * float(s) / float(segments);
            // The minus sign makes angles run counter-clockwise seen from above, which the winding
            // below relies on.
            glm::vec3 dir(std::cos(a), 0, -std::sin(a));
            glm::vec3 n = glm::normalize(dir * r.normal.x + glm::vec3(0, r.normal.y, 0));
            m.vertices.push_back({dir * r.radius + glm::vec3(0, r.y, 0), n});
        }
    const int row = segments + 1;
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            // a and b lie on the lower ring, c and d on the next one. With 16 segments a row holds
            // 17 vertices, the last repeating the first position, so from base 0 the cell at i =
            // 1, s = 0 has corners 17, 18, 34 and 35.
            auto a = uint16_t(base + i * row + s), b = uint16_t(a + 1);
            auto c = uint16_t(a + row), d = uint16_t(b + row);
            // Rings go upwards and segments counter-clockwise seen from above.
            if (rings[i].radius > 0 || rings[i + 1].radius > 0) {
                // On a ring of radius 0 neighbouring corners coincide, so the triangle with an
                // edge there has no area and is left out. A sphere of 16 segments and 8 bands gets
                // 16 x (6 x 2 + 2) = 224 triangles.
                if (rings[i].radius > 0) m.indices.insert(m.indices.end(), {a, b, d});
                if (rings[i + 1].radius > 0) m.indices.insert(m.indices.end(), {a, d, c});
            }
        }
}

// The rim has its own vertices with a vertical normal, which keeps the edge sharp. Angles and
// segment count must match those given to lathe(), or gaps would open along the rim.
void cap(MeshData& m, float y, float radius, int segments, bool up) {
    auto centre = uint16_t(m.vertices.size());
    glm::vec3 n(0, up ? 1 : -1, 0);
    m.vertices.push_back({{0, y, 0}, n});
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * float(s) / float(segments);
        m.vertices.push_back({{std::cos(a) * radius, y, -std::sin(a) * radius}, n});
    }
    for (int s = 0; s < segments; ++s) {
        auto a = uint16_t(centre + 1 + s), b = uint16_t(a + 1);
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, b});
        else
            m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

// Adds steps + 1 rings from the bottom up, the order lathe() needs. With 2 steps the top half has
// rings at 0, 45 and 90 degrees.
void hemisphereRings(std::vector<Ring>& rings, float centreY, float radius, int steps, bool top) {
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / float(steps);
        float phi = top ? t * glm::half_pi<float>() : -glm::half_pi<float>() + t * glm::half_pi<float>();
        rings.push_back({std::cos(phi) * radius, centreY + std::sin(phi) * radius, {std::cos(phi), std::sin(phi)}});
    }
}

MeshData sphere(int segments, int rings) {
    MeshData m;
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = -glm::half_pi<float>() + glm::pi<float>() * float(i) / float(rings);
        // The cosine of a rounded half pi is not exactly 0, so the poles are set outright; lathe()
        // recognises them by their radius.
        float r = i == 0 || i == rings ? 0.0f : std::cos(phi) * 0.5f;
        profile.push_back({r, std::sin(phi) * 0.5f, {std::cos(phi), std::sin(phi)}});
    }
    lathe(m, profile, segments);
    return m;
}

MeshData cylinder(int segments) {
    MeshData m;
    lathe(m, {{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}}, segments);
    cap(m, 1, 0.5f, segments, true);
    cap(m, -1, 0.5f, segments, false);
    return m;
}

MeshData cone(int segments) {
    MeshData m;
    // Side normal of a cone with radius 0.5 over height 1: (1, 0.5) normalised.
    glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The apex is a whole ring of radius 0: its vertices share one point but keep the normals of
    // their own directions, so shading follows the side up to the tip.
    lathe(m, {{0.5f, -0.5f, n}, {0.0f, 0.5f, n}}, segments);
    cap(m, -0.5f, 0.5f, segments, false);
    return m;
}

MeshData capsule(int segments, int steps) {
    MeshData m;
    std::vector<Ring> profile;
    // The straight side comes from lathe() joining the last ring of the lower half, at y -0.5, to
    // the first of the upper half, at y 0.5.
    hemisphereRings(profile, -0.5f, 0.5f, steps, false);
    hemisphereRings(profile, 0.5f, 0.5f, steps, true);
    profile.front().radius = 0;
    profile.back().radius = 0;
    lathe(m, profile, segments);
    return m;
}

// Spans -5 to 5 on X and Z; 10 cells make 121 vertices and 200 triangles. The cell count must not
// be 0, as positions divide by it.
MeshData plane(int cells) {
    MeshData m;
    glm::vec3 n(0, 1, 0);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            m.vertices.push_back({{float(x) * 10.0f / float(cells) - 5.0f, 0, float(z) * 10.0f / float(cells) - 5.0f}, n});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            auto a = uint16_t(z * (cells + 1) + x), b = uint16_t(a + 1);
            auto c = uint16_t(a + cells + 1), d = uint16_t(c + 1);
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    return m;
}

MeshData quadMesh() {
    MeshData m;
    glm::vec3 n(0, 0, -1);
    // Starting up the -X edge makes the winding agree with the -Z normal.
    quad(m, {{-0.5f, -0.5f, 0}, n}, {{-0.5f, 0.5f, 0}, n}, {{0.5f, 0.5f, 0}, n}, {{0.5f, -0.5f, 0}, n});
    return m;
}

// One vertex per triangle corner with the face's normal.
MeshData facet(const MeshData& in) {
    MeshData m;
    for (size_t i = 0; i + 2 < in.indices.size(); i += 3) {
        glm::vec3 a = in.vertices[in.indices[i]].position, b = in.vertices[in.indices[i + 1]].position,
                  c = in.vertices[in.indices[i + 2]].position;
        glm::vec3 n = glm::cross(b - a, c - a);
        // The cross product's length is twice the area; slivers are dropped here because a zero
        // vector cannot be normalised.
        if (glm::dot(n, n) < 1e-12f) continue;
        n = glm::normalize(n);
        for (glm::vec3 p : {a, b, c}) {
            m.indices.push_back(uint16_t(m.vertices.size()));
            m.vertices.push_back({p, n});
        }
    }
    return m;
}

}  // namespace

MeshData buildMesh(Mesh mesh, bool flat, bool coarse) {
    // Segment counts stay multiples of four so round shapes reach their full width on both axes.
    const int seg = coarse ? 8 : flat ? 12 : 16;
    // Box, Plane and Quad ignore `flat`, since their faces are flat already.
    switch (mesh) {
        case Mesh::Box: return box();
        case Mesh::Sphere: {
            // Half as many rings as segments: the outline is as fine from the side as from above.
            MeshData s = sphere(seg, coarse ? 4 : 8);
            return flat ? facet(s) : s;
        }
        case Mesh::Cylinder: return flat ? facet(cylinder(seg)) : cylinder(seg);
        case Mesh::Cone: return flat ? facet(cone(seg)) : cone(seg);
        case Mesh::Capsule: {
            MeshData c = capsule(seg, coarse ? 2 : flat ? 3 : 4);
            return flat ? facet(c) : c;
        }
        // Subdivided like the usual 10x10 plane, so per-vertex light falls off across it.
        case Mesh::Plane: return plane(coarse ? 2 : 10);
        case Mesh::Quad: return quadMesh();
    }
    // Reached for a value outside the enum, which yields an empty mesh.
    return {};
}

uint32_t meshTriangles(Mesh mesh, bool flat, bool coarse) {
    // The first call generates all 28 variants just to count their triangles; later calls are a
    // table lookup.
    static const auto counts = [] {
        std::array<uint32_t, kMeshCount * 4> c{};
        for (size_t m = 0; m < kMeshCount; ++m)
            for (int v = 0; v < 4; ++v) c[m * 4 + size_t(v)] = uint32_t(buildMesh(Mesh(m), v & 2, v & 1).indices.size() / 3);
        return c;
    }();
    // The same numbering as GlMeshes::slot(): a flat, not coarse Sphere is 1 x 4 + 2 = 6.
    return counts[size_t(mesh) * 4 + size_t(flat) * 2 + size_t(coarse)];
}

}  // namespace kv
