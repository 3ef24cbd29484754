#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include <glm/glm.hpp>

namespace kv {

// A look shared by every renderer that holds it: changing the colour or the shader of a shared
// material changes all of them at once, as the themes and the hurt flash expect.
//
// `shaderName` picks the shader variant by name (see ShaderVariant.hpp): "Standard" (lit,
// smooth), "Flat" (lit, faceted), "Unlit" (plain colour), "HurtFlash" (flashing bright white and
// red). The keyword "_EMISSION" adds `emissionColor` on top of the lit colour.
class Material {
public:
    std::string name;
    glm::vec4 color{1.0f};  // alpha < 1 draws blended after the opaque scene; 0 draws nothing
    glm::vec4 emissionColor{0.0f};
    std::string shaderName = "Standard";

    Material() = default;
    explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f), std::string shader = "Standard");
    static std::shared_ptr<Material> create(std::string name, glm::vec4 color = glm::vec4(1.0f),
                                            std::string shader = "Standard");
    // An independent copy (an instance of this material that can be changed alone).
    std::shared_ptr<Material> clone() const;

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    bool emissionEnabled() const { return emission_; }

private:
    std::unordered_set<std::string> keywords_;
    bool emission_ = false;  // "_EMISSION", cached: the renderer asks for every instance
};

}  // namespace kv
