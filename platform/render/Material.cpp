/*
 * Keeps a material's keywords as a set of strings and mirrors "_EMISSION" in a flag, so both must
 * change together.
 */
#include "platform/render/Material.hpp"

namespace kv {

namespace {
constexpr std::string_view kEmission = "_EMISSION";
}

Material::Material(std::string n, glm::vec4 c, std::string shader)
    : name(std::move(n)), color(c), shaderName(std::move(shader)) {}

std::shared_ptr<Material> Material::create(std::string n, glm::vec4 c, std::string shader) {
    return std::make_shared<Material>(std::move(n), c, std::move(shader));
}

// The copy gets its own keyword set and emission flag, so changing either material later leaves
// the other alone.
std::shared_ptr<Material> Material::clone() const { return std::make_shared<Material>(*this); }

void Material::enableKeyword(std::string_view k) {
    keywords_.emplace(k);
    if (k == kEmission) emission_ = true;
}

void Material::disableKeyword(std::string_view k) {
    keywords_.erase(std::string(k));
    if (k == kEmission) emission_ = false;
}

bool Material::isKeywordEnabled(std::string_view k) const { return keywords_.count(std::string(k)) > 0; }

}  // namespace kv
