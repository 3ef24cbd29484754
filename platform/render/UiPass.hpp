#pragma once
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/GlProgram.hpp"

namespace kv {

struct UiDrawList;
struct FontAtlasImage;

// Draws the interface's quads over the finished scene, in their order, with one draw call.
class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool create(std::string* error);
    // Returns the number of draw calls made (0 or 1).
    int draw(const UiDrawList& list, glm::ivec2 screen);

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t rgba[4];
        float textured;
    };
    void syncAtlas(const FontAtlasImage* atlas);

    GlProgram program_;
    GLint screenLoc_ = -1, atlasLoc_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
    size_t indexQuads_ = 0;
    std::vector<Vertex> vertices_;
    const FontAtlasImage* atlas_ = nullptr;
    uint32_t atlasVersion_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
};

}  // namespace kv
