#pragma once
#include <cstddef>

namespace kv {

// The primitive shapes everything in the game is built from. All are unit sized and centred
// on the origin, like the usual primitives: Box 1x1x1, Sphere diameter 1, Cylinder and Capsule
// diameter 1 and height 2 along Y, Cone base diameter 1 and height 1 along Y (apex up),
// Plane 10x10 on XZ facing +Y, Quad 1x1 on XY facing -Z (towards a default camera).
enum class Mesh { Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad };

inline constexpr std::size_t kMeshCount = 7;

}  // namespace kv
