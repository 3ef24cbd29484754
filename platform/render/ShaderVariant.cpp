/*
 * Maps material shader names to variants by case-sensitive search; the order of tests decides, so
 * a name containing both "Self-Illumin" and "Unlit" becomes SelfLit.
 */
#include "platform/render/ShaderVariant.hpp"

namespace kv {

ShaderVariant shaderVariantFor(std::string_view name) {
    if (name == "HurtFlash") return ShaderVariant::HurtFlash;
    if (name.find("Self-Illumin") != std::string_view::npos) return ShaderVariant::SelfLit;
    if (name.find("Unlit") != std::string_view::npos) return ShaderVariant::Unlit;
    return ShaderVariant::Standard;
}

bool shaderIsFlat(std::string_view name) { return name.find("Flat") != std::string_view::npos; }

}  // namespace kv
