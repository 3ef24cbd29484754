#include "platform/render/UiPass.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/render/Shaders.hpp"
#include "platform/render/UiDrawList.hpp"

namespace kv {

UiPass::~UiPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool UiPass::create(std::string* error) {
    if (!program_.build(shaders::uiVertex(), shaders::uiFragment(), error)) return false;
    screenLoc_ = program_.uniform("uScreen");
    atlasLoc_ = program_.uniform("uAtlas");

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);

    // Until an atlas arrives the texture is only the solid strip, so text stays invisible
    // (its coordinates are scaled into a zero-height atlas) and flat quads still draw.
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage reads as alpha over white, so every quad is "colour times texture".
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    uploadAtlas(1, 0, nullptr);
    return true;
}

// The atlas goes up with a few fully covered rows below it: flat quads sample the middle of
// that strip, where filtering meets only full coverage.
void UiPass::uploadAtlas(int width, int height, const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height + kSolidRows, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    if (height > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
    std::vector<uint8_t> solid(size_t(width) * kSolidRows, 0xFF);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height, width, kSolidRows, GL_RED, GL_UNSIGNED_BYTE, solid.data());
    const float rows = float(height + kSolidRows);
    atlasRowScale_ = float(height) / rows;
    solidV_ = (float(height) + kSolidRows * 0.5f) / rows;
}

void UiPass::syncAtlas(const FontAtlasImage* atlas) {
    if (!atlas || atlas->width <= 0 || atlas->height <= 0 ||
        atlas->pixels.size() < size_t(atlas->width) * size_t(atlas->height))
        return;
    if (atlas == atlas_ && atlas->version == atlasVersion_ && atlas->width == atlasWidth_ &&
        atlas->height == atlasHeight_)
        return;
    uploadAtlas(atlas->width, atlas->height, atlas->pixels.data());
    atlas_ = atlas;
    atlasVersion_ = atlas->version;
    atlasWidth_ = atlas->width;
    atlasHeight_ = atlas->height;
}

int UiPass::draw(const UiDrawList& list, glm::ivec2 screen) {
    if (list.quads.empty() || screen.x <= 0 || screen.y <= 0) return 0;
    syncAtlas(list.atlas);

    vertices_.clear();
    vertices_.reserve(list.quads.size() * 4);
    for (const UiQuad& q : list.quads) {
        Vertex v{};
        for (int i = 0; i < 4; ++i) v.rgba[i] = uint8_t(std::clamp(q.color[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        const glm::vec2 uv0 = q.textured ? glm::vec2(q.uvMin.x, q.uvMin.y * atlasRowScale_) : glm::vec2(0.5f, solidV_);
        const glm::vec2 uv1 = q.textured ? glm::vec2(q.uvMax.x, q.uvMax.y * atlasRowScale_) : uv0;
        auto put = [&](float x, float y, float u, float t) {
            v.x = x, v.y = y, v.u = u, v.v = t;
            vertices_.push_back(v);
        };
        put(q.min.x, q.min.y, uv0.x, uv0.y);
        put(q.max.x, q.min.y, uv1.x, uv0.y);
        put(q.max.x, q.max.y, uv1.x, uv1.y);
        put(q.min.x, q.max.y, uv0.x, uv1.y);
    }

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    if (list.quads.size() > indexQuads_) {
        indexQuads_ = std::max(list.quads.size(), indexQuads_ * 2);
        std::vector<uint32_t> idx;
        idx.reserve(indexQuads_ * 6);
        for (uint32_t q = 0; q < indexQuads_; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    }

    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(screenLoc_, float(screen.x), float(screen.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(atlasLoc_, 0);
    glDrawElements(GL_TRIANGLES, GLsizei(list.quads.size() * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return 1;
}

}  // namespace kv
