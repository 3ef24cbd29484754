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
// Flat and text quads alike are "colour times texture": a software rasteriser has a fast path
// for exactly that shape of shader, and a choice between the two per pixel would miss it.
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
    };
    static constexpr int kSolidRows = 4;
    void syncAtlas(const FontAtlasImage* atlas);
    void uploadAtlas(int width, int height, const uint8_t* pixels);

    GlProgram program_;
    GLint screenLoc_ = -1, atlasLoc_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
    size_t indexQuads_ = 0;
    std::vector<Vertex> vertices_;
    const FontAtlasImage* atlas_ = nullptr;
    uint32_t atlasVersion_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    float atlasRowScale_ = 0, solidV_ = 0.5f;  // where the atlas and the solid strip sit in the texture
};

}  // namespace kv
