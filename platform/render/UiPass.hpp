#pragma once
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/GlProgram.hpp"

namespace kv {

struct UiDrawList;
struct FontAtlasImage;

// Draws the interface's quads over the finished scene in their order, in one draw call. Quads
// that cannot be seen (no area, or alpha that rounds to nothing) are left out.
class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool create(std::string* error);
    // Returns the number of draw calls made.
    int draw(const UiDrawList& list, glm::ivec2 screen);

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t rgba[4];
    };
    void syncAtlas(const FontAtlasImage* atlas);

    GlProgram program_;
    GLint screen_ = -1;
    glm::ivec2 screenSize_{0};  // what uScreen holds, so it is sent only when it changes
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
    size_t indexQuads_ = 0;
    std::vector<Vertex> vertices_;
    const FontAtlasImage* atlas_ = nullptr;
    uint32_t atlasVersion_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
};

}  // namespace kv
