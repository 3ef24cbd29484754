#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace kv {

// Draws one primitive with its object's world placement. Nothing is drawn without a material,
// when the component is disabled or when the object is inactive in the hierarchy.
class MeshRenderer : public Component {
public:
    Mesh mesh = Mesh::Box;
    std::shared_ptr<Material> material;
    bool flatShaded = false;     // faceted normals, whatever the shader
    bool castShadows = true;     // on quality levels that draw shadows
    bool receiveShadows = true;  // shadows fall only on receivers
};

}  // namespace kv
