#pragma once
#include <cstddef>
#include <string_view>

namespace kv {

// The shader programs the renderer has. A material names one by `shaderName`; names from other
// tools are mapped onto the nearest one so scenes may keep the names their artists used.
enum class ShaderVariant {
    Standard,    // lit by the ambient light, the sun and a second light; fog
    Unlit,       // the material colour as it is; fog
    SelfLit,     // lit, and glowing with its own colour as if emissive
    HurtFlash,   // flashes between bright white and red, ignoring light
};

inline constexpr std::size_t kShaderVariantCount = 4;

// "Standard", "Flat", "Diffuse" and anything unknown: Standard ("Flat" also facets the normals).
// "Unlit" or any name containing "Unlit": Unlit. Names containing "Self-Illumin": SelfLit.
// "HurtFlash": HurtFlash.
ShaderVariant shaderVariantFor(std::string_view shaderName);
// Whether the name asks for faceted normals by itself ("Flat", or containing "Flat").
bool shaderIsFlat(std::string_view shaderName);

}  // namespace kv
