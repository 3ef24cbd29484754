#pragma once
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/GlProgram.hpp"
#include "platform/render/UiRuns.hpp"

namespace kv {

struct UiDrawList;
struct FontAtlasImage;

// Draws the interface's quads over the finished scene as they would look drawn in their order:
// one draw call per run of flat or of text quads (see UiRuns), usually a handful. A flat quad
// need not sample the atlas, which a software rasteriser pays for at every pixel (about 6 % of the
// frame at 1280x720), so flat runs have a program of their own; it is built for the second frame,
// and until then every run draws with the program that takes either kind, so start-up builds one.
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
    struct Program {
        GlProgram program;
        GLint screen = -1;
        glm::ivec2 screenSize{0};  // what uScreen holds, so it is sent only when it changes
    };
    void syncAtlas(const FontAtlasImage* atlas);
    bool buildProgram(Program& p, const std::string& fragment, std::string* error);

    Program any_, flat_;  // any quad (text, or flat by a negative u); flat quads only
    bool drewBefore_ = false, flatTried_ = false;
    UiRuns runs_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
    size_t indexQuads_ = 0;
    std::vector<Vertex> vertices_;
    const FontAtlasImage* atlas_ = nullptr;
    uint32_t atlasVersion_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
};

}  // namespace kv
