#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace kv {

// What the user interface hands the renderer each frame, owned here so that the interface
// depends on the renderer and not the other way round: screen-space quads in drawable pixels,
// origin top-left, in drawing order (sibling order of the interface objects). A quad either has
// a flat colour or samples the font atlas (alpha coverage) tinted by its colour.
struct UiQuad {
    glm::vec2 min, max;  // pixels
    glm::vec2 uvMin{0}, uvMax{0};
    glm::vec4 color{1};
    bool textured = false;  // samples the font atlas
    float fill = 1.0f;      // horizontal fill amount already applied by the producer; informative
};

// The font atlas bitmap: one byte of coverage per pixel. `version` changes when it is rebuilt
// so the renderer knows to upload it again.
struct FontAtlasImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint32_t version = 0;
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    const FontAtlasImage* atlas = nullptr;
    void clear() { quads.clear(); }
};

}  // namespace kv
