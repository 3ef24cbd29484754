#pragma once
#include <string>

namespace kv::shaders {

// GLSL ES 3.00 sources of the renderer's three programs.
std::string sceneVertex();
std::string sceneFragment();
std::string shadowVertex();
std::string shadowFragment();
std::string uiVertex();
std::string uiFragment();

// Attribute locations shared by the scene and shadow programs and the mesh vertex arrays.
inline constexpr unsigned kPosition = 0, kNormal = 1, kModel = 2 /* 2..5 */, kColor = 6, kEmission = 7;

}  // namespace kv::shaders
