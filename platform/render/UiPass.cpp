/*
 * Turns a list of screen-space quads into one vertex stream and draws it over the current
 * framebuffer, one indexed call per run. create must succeed first, with the GL context current,
 * as it makes the program, vertex layout and placeholder texture that draw relies on. Each draw
 * then sorts the list into runs, refreshes the atlas texture if it changed, writes four vertices
 * per quad in run order and walks the same runs again to issue the calls. Buffers and vectors are
 * kept between frames and grow when a longer list arrives.
 */
#include "platform/render/UiPass.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/render/Shaders.hpp"
#include "platform/render/UiDrawList.hpp"

namespace kv {

namespace {
// Room from the first frame for a busy interface (the run's controls with a panel of text open
// over them), so its first appearance in a run grows no list.
constexpr size_t kQuadsAhead = 2048;
}  // namespace

// The names are still zero if create failed early or never ran. Otherwise the GL context must
// still be current here.
UiPass::~UiPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool UiPass::buildProgram(Program& p, const std::string& fragment, std::string* error) {
    if (!p.program.build(shaders::uiVertex(), fragment, error)) return false;
    p.screen = p.program.uniform("uScreen");
    return true;
}

bool UiPass::create(std::string* error) {
    if (!buildProgram(any_, shaders::uiFragment(), error)) return false;
    any_.program.use();
    glUniform1i(any_.program.uniform("uAtlas"), 0);
    runs_.reserveAhead(kQuadsAhead);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this index buffer binding, so draw gets it back by binding vao_
    // alone. The GL_ARRAY_BUFFER binding is not recorded, which is why draw binds vbo_ itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);

    // Until an atlas arrives, text samples zero coverage and stays invisible.
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const uint8_t none = 0;
    // Rows are tightly packed single bytes. With the default alignment of 4, a 5 pixel wide atlas
    // would be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &none);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage reads as alpha over white, so text is plainly "colour times texture".
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    return true;
}

// An unusable atlas leaves the previous texture in place. Pixels changed in the same object at the
// same size are noticed only through a new version. Filters and swizzles belong to the texture
// object, so they survive the new upload.
void UiPass::syncAtlas(const FontAtlasImage* atlas) {
    if (!atlas || atlas->width <= 0 || atlas->height <= 0 ||
        atlas->pixels.size() < size_t(atlas->width) * size_t(atlas->height))
        return;
    if (atlas == atlas_ && atlas->version == atlasVersion_ && atlas->width == atlasWidth_ &&
        atlas->height == atlasHeight_)
        return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width, atlas->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas->pixels.data());
    atlas_ = atlas;
    atlasVersion_ = atlas->version;
    atlasWidth_ = atlas->width;
    atlasHeight_ = atlas->height;
}

int UiPass::draw(const UiDrawList& list, glm::ivec2 screen) {
    if (list.quads.empty() || screen.x <= 0 || screen.y <= 0) return 0;
    if (drewBefore_ && !flatTried_) {
        // Set before the build, so a failed one is not tried again every frame.
        flatTried_ = true;
        buildProgram(flat_, shaders::uiFlatFragment(), nullptr);  // without it, flat runs keep to any_
    }
    drewBefore_ = true;
    runs_.sort(list.quads);
    if (runs_.size() == 0) return 0;
    syncAtlas(list.atlas);

    vertices_.clear();
    // With room to spare, so a list that grows by a few quads does not allocate each time.
    if (vertices_.capacity() < runs_.quadCount() * 4) vertices_.reserve(std::max(runs_.quadCount(), kQuadsAhead) * 6);
    for (const UiRuns::Run& run : runs_)
        for (uint32_t i : run.quads) {
            const UiQuad& q = list.quads[i];
            Vertex v{};
            // Clamped, then rounded to the nearest byte: 0.5 gives 127.5 + 0.5, stored as 128.
            for (int c = 0; c < 4; ++c) v.rgba[c] = uint8_t(std::clamp(q.color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
            // All four corners get -1, so the interpolated u stays negative across a flat quad and
            // the shader's test holds at every pixel.
            const glm::vec2 uvMin = q.textured ? q.uvMin : glm::vec2(-1), uvMax = q.textured ? q.uvMax : glm::vec2(-1);
            auto put = [&](float x, float y, float u, float t) {
                v.x = x, v.y = y, v.u = u, v.v = t;
                vertices_.push_back(v);
            };
            put(q.min.x, q.min.y, uvMin.x, uvMin.y);
            put(q.max.x, q.min.y, uvMax.x, uvMin.y);
            put(q.max.x, q.max.y, uvMax.x, uvMax.y);
            put(q.min.x, q.max.y, uvMin.x, uvMax.y);
        }

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    if (runs_.quadCount() > indexQuads_) {
        // At least doubles, so slow growth seldom uploads again: after 2048, a list of 2100 quads
        // makes room for 4096.
        indexQuads_ = std::max({runs_.quadCount(), indexQuads_ * 2, kQuadsAhead});
        std::vector<uint32_t> idx;
        idx.reserve(indexQuads_ * 6);
        // The pattern is the same for any list, so it is rewritten only to grow. Quad 1 gives 4,
        // 5, 6, 4, 6, 7: two triangles sharing the diagonal from top-left to bottom-right.
        for (uint32_t q = 0; q < indexQuads_; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    }

    glViewport(0, 0, screen.x, screen.y);
    // None of this state is restored afterwards, so later passes must set what they need.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
    // where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    size_t first = 0;
    for (const UiRuns::Run& run : runs_) {
        Program& p = run.textured || !flat_.program.id() ? any_ : flat_;
        p.program.use();
        // Uniforms belong to each program, so each remembers its own size. It starts at zero,
        // which draw rejects as a screen, so the first use always sends it.
        if (p.screenSize != screen) {
            glUniform2f(p.screen, float(screen.x), float(screen.y));
            p.screenSize = screen;
        }
        // Vertices were written in run order, so a run is one contiguous index range. After a
        // first run of 3 quads, the second starts at byte 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, GLsizei(run.quads.size() * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
        first += run.quads.size();
    }
    glBindVertexArray(0);
    return int(runs_.size());
}

}  // namespace kv
