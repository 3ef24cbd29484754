#pragma once
#include <string>

#include <glm/glm.hpp>

namespace kv::shaders {

// GLSL ES 3.00 sources of the renderer's programs. Fragment programs come per fog mode
// (0 off, 1 linear, 2 exponential, 3 exponential squared).
inline constexpr int kFogModes = 4;
std::string sceneVertex();
// What the vertex programs' uFogRamp holds for a fog mode: the fog coordinate is the depth in
// front of the camera times x plus y (linear: 0 at the start, 1 at the end; exponential: the
// density times the depth).
glm::vec2 fogRamp(int fogMode, float start, float end, float density);
std::string sceneFragment(int fogMode);
std::string shadowVertex();
std::string shadowFragment(int fogMode);
std::string uiVertex();
std::string uiFragment();      // any quad
std::string uiFlatFragment();  // flat quads only

// Attribute locations shared by the scene and shadow programs and the mesh vertex arrays.
inline constexpr unsigned kPosition = 0, kNormal = 1, kModel = 2 /* 2..5 */, kColor = 6, kEmission = 7;

}  // namespace kv::shaders
