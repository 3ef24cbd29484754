/*
 * Turns one frame's RenderPacket and interface draw list into OpenGL ES calls. draw() chooses
 * between an offscreen target and the window, clears it, and passes a packet that has a camera to
 * drawScene(), which draws opaque batches, then shadows, then blended ones. The offscreen target
 * is finished before the interface goes on top. The passes share GL state (stencil, depth writes,
 * blending, the current program), so their order matters.
 */
#include "platform/render/Gles3Backend.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderPacket.hpp"
#include "platform/render/Shaders.hpp"
#include "platform/render/UiDrawList.hpp"
#include "platform/render/Window.hpp"

namespace kv {

namespace {
constexpr float kShadowStrength = 0.35f;
}

std::unique_ptr<Gles3Backend> Gles3Backend::create(Window& window, std::string* error) {
    // The constructor is private, so make_unique cannot reach it. When init() fails, the
    // half-built backend is destroyed on return.
    std::unique_ptr<Gles3Backend> b(new Gles3Backend(window));
    if (!b->init(error)) return nullptr;
    return b;
}

// Only the interface's program is built up front; the scene's are built for the fog mode a
// frame first asks for, and the shadows' when a frame first has some, so start-up compiles what
// the first picture needs and no more.
bool Gles3Backend::init(std::string* error) {
    if (!ui_.create(error)) return false;
    meshes_.create();
    GLint counts = 0;
    // The first query asks how many sample counts there are, the second fills a list of that
    // length. If none are reported the list stays empty, and samplesFor() then answers 0 whatever
    // is asked.
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_NUM_SAMPLE_COUNTS, 1, &counts);
    offeredSamples_.assign(size_t(std::max(counts, 0)), 0);
    if (counts > 0) glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_SAMPLES, counts, offeredSamples_.data());
    return true;
}

// The largest count the driver offers that is no more than asked: a driver that offers 4x but
// not 2x draws Medium without multisampling, so Medium stays lighter than High.
int Gles3Backend::samplesFor(int asked) const {
    // 0 means no multisampling. The whole list is searched, so its order does not matter: with 8
    // and 4 on offer, asking for 6 gives 4.
    int best = 0;
    for (GLint n : offeredSamples_)
        if (n <= asked) best = std::max(best, int(n));
    return best;
}

bool Gles3Backend::buildLit(int fog) {
    if (litTried_[fog]) return litReady_[fog];
    // Marked before compiling, so a failed build is not repeated and logged again on later frames;
    // they get the remembered false from litReady_.
    litTried_[fog] = true;
    std::string error;
    LitProgram& l = lit_[fog];
    if (!l.program.build(shaders::sceneVertex(), shaders::sceneFragment(fog), &error)) {
        Log::info("scene shaders for fog mode {} do not build: {}", fog, error);
        return false;
    }
    l.common.locate(l.program);
    l.ambient = l.program.uniform("uAmbient");
    l.lightVector = l.program.uniform("uLightVector");
    l.lightColor = l.program.uniform("uLightColor");
    l.lightRange = l.program.uniform("uLightRange");
    litReady_[fog] = true;
    return true;
}

// Built when shadows are first drawn: the lowest level never pays for it.
bool Gles3Backend::buildShadow(int fog) {
    if (shadowTried_[fog]) return shadowReady_[fog];
    shadowTried_[fog] = true;
    std::string error;
    ShadowProgram& s = shadow_[fog];
    if (!s.program.build(shaders::shadowVertex(), shaders::shadowFragment(fog), &error)) {
        Log::info("shadow shaders for fog mode {} do not build: {}", fog, error);
        return false;
    }
    s.common.locate(s.program);
    s.sun = s.program.uniform("uSunDirection");
    s.plane = s.program.uniform("uPlane");
    s.strength = s.program.uniform("uStrength");
    shadowReady_[fog] = true;
    return true;
}

void Gles3Backend::Common::locate(const GlProgram& p) {
    // A uniform the linker dropped as unused gets location -1, which the glUniform calls silently
    // ignore, so a shader variant may lack some of these.
    viewProjection = p.uniform("uViewProjection");
    cameraPosition = p.uniform("uCameraPosition");
    cameraForward = p.uniform("uCameraForward");
    fogColor = p.uniform("uFogColor");
    fogRamp = p.uniform("uFogRamp");
}

// The glUniform calls write to the program in use, so use() must come before this, as it does at
// both calls in drawScene().
void Gles3Backend::Common::set(const RenderPacket& p) const {
    glm::mat4 vp = p.projection * p.view;
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(cameraPosition, 1, glm::value_ptr(p.cameraPosition));
    glUniform3fv(cameraForward, 1, glm::value_ptr(p.cameraForward));
    glUniform3fv(fogColor, 1, glm::value_ptr(p.fogColor));
    glm::vec2 ramp = shaders::fogRamp(p.fogMode, p.fogStart, p.fogEnd, p.fogDensity);
    glUniform2f(fogRamp, ramp.x, ramp.y);
}

glm::ivec2 Gles3Backend::drawableSize() const { return window_.drawableSize(); }

void Gles3Backend::beginFrame() { window_.updateScreen(); }

int Gles3Backend::drawScene(const RenderPacket& p) {
    int calls = 0;
    meshes_.uploadInstances(p.instances);

    // The mode indexes the per-fog program arrays, so an out-of-range value is pulled to the
    // nearest valid one.
    const int fog = std::clamp(p.fogMode, 0, shaders::kFogModes - 1);
    // Without lit shaders nothing of the scene is drawn, shadows included; the cleared background
    // stays and draw() still adds the interface.
    if (!buildLit(fog)) return 0;
    const LitProgram& lit = lit_[fog];
    lit.program.use();
    lit.common.set(p);
    glUniform3fv(lit.ambient, 1, glm::value_ptr(p.ambient));
    glm::vec4 vectors[2];
    glm::vec3 colors[2];
    float ranges[2];
    for (int i = 0; i < 2; ++i) {
        const LightData& l = p.lights[i];
        // The fourth component tells the two kinds apart: 0 goes with the unit direction towards
        // the light, 1 with a position.
        vectors[i] = l.directional ? glm::vec4(-glm::normalize(l.direction), 0) : glm::vec4(l.position, 1);
        // An absent light still fills its slot, with black, so no colour from an earlier frame
        // lingers in the uniform.
        colors[i] = l.present ? l.color : glm::vec3(0);
        ranges[i] = std::max(l.range, 1e-3f);
    }
    glUniform4fv(lit.lightVector, 2, glm::value_ptr(vectors[0]));
    glUniform3fv(lit.lightColor, 2, glm::value_ptr(colors[0]));
    glUniform1fv(lit.lightRange, 2, ranges);

    // Opaque.
    glEnable(GL_DEPTH_TEST);
    // Set anew because a frame with shadows and no blended batches leaves GL_LEQUAL behind.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    if (p.shadows) {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        // A fragment that passes the depth test stores its reference value, 1 for a receiver and 0
        // for the rest. A box in front of the floor thus resets its pixels to 0, and the floor's
        // shadows do not spill over it.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
    // Our meshes wind counter-clockwise by the right-hand rule; the view mirrors Z, so on screen
    // a front face is clockwise, unless the instance itself is mirrored.
    auto drawBatch = [&](const Batch& b) {
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        meshes_.draw(b);
        ++calls;
    };
    for (const Batch& b : p.batches) {
        if (b.blended) continue;
        if (p.shadows) glStencilFunc(GL_ALWAYS, b.receiver ? 1 : 0, 0xFF);
        drawBatch(b);
    }

    // Shadows: once per receiver pixel (the stencil moves on to 2), darkening what is there.
    if (p.shadows && !p.shadowBatches.empty() && buildShadow(fog)) {
        const ShadowProgram& sh = shadow_[fog];
        sh.program.use();
        sh.common.set(p);
        // Shadows come from the first light alone. Its direction must not be zero, since
        // normalising that gives no usable vector.
        glUniform3fv(sh.sun, 1, glm::value_ptr(glm::normalize(p.lights[0].direction)));
        glUniform1f(sh.plane, p.shadowPlane);
        glUniform1f(sh.strength, kShadowStrength);
        glDisable(GL_CULL_FACE);  // flattening turns some faces over
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative offsets pull the shadows towards the camera, so they do not flicker against the
        // surface they lie on.
        glPolygonOffset(-1.0f, -4.0f);
        glEnable(GL_BLEND);
        // Colour is blended, while the alpha already in the target is kept.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        for (const Batch& b : p.shadowBatches) {
            meshes_.draw(b);
            ++calls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
        // Blended batches need the lit program again. Uniform values stay with their program, so
        // binding it is enough.
        lit.program.use();
    }
    glDisable(GL_STENCIL_TEST);

    // Blended, farthest first, over everything opaque.
    bool anyBlended = std::any_of(p.batches.begin(), p.batches.end(), [](const Batch& b) { return b.blended; });
    if (anyBlended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LESS);
        // List order is kept, so the farthest-first order has to come from the packet.
        for (const Batch& b : p.batches)
            if (b.blended) drawBatch(b);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_BLEND);
    // Unbound so that a later index buffer binding cannot change the last mesh's vertex array.
    glBindVertexArray(0);
    return calls;
}

int Gles3Backend::draw(const RenderPacket& p, const QualityLevel& q, const UiDrawList* ui) {
    glm::ivec2 size = window_.drawableSize();
    // A window without area gets no drawing at all, and samples_ keeps its last value.
    if (size.x <= 0 || size.y <= 0) return 0;
    // A 1280x720 window at scale 0.75 gives a 960x540 scene. The lower bound of 1 keeps a tiny
    // scale from asking for an empty target.
    glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(size) * q.renderScale)), glm::ivec2(1));
    int samples = samplesFor(q.msaaSamples);
    bool offscreen = sceneSize != size || samples > 0;
    if (offscreen && !target_.ensure(sceneSize, samples, size)) {
        // The driver refused the buffers: draw straight to the window instead.
        Log::info("render target {}x{} x{} unavailable", sceneSize.x, sceneSize.y, samples);
        offscreen = false;
        sceneSize = size;
    }
    // Taken from the target rather than from the request, and 0 when drawing straight to the
    // window.
    samples_ = offscreen ? target_.grantedSamples() : 0;
    if (offscreen)
        target_.bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glViewport(0, 0, sceneSize.x, sceneSize.y);
    // glClear obeys the write masks, so they are opened first; the shadow pass can leave depth
    // writes off.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glm::vec4 bg = p.hasCamera ? p.background : glm::vec4(0, 0, 0, 1);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    int calls = p.hasCamera ? drawScene(p) : 0;
    if (offscreen) target_.finish(size);
    if (ui) calls += ui_.draw(*ui, size);
    return calls;
}

void Gles3Backend::present() { window_.swap(); }

void Gles3Backend::flush() { glFlush(); }

RgbImage Gles3Backend::readPixels() {
    RgbImage img;
    glm::ivec2 size = window_.drawableSize();
    if (size.x <= 0 || size.y <= 0) return img;
    std::vector<uint8_t> rgba(size_t(size.x) * size_t(size.y) * 4);
    // Reads the window's own framebuffer, whose contents are not guaranteed after a swap, so call
    // this between draw() and present().
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    img.width = size.x;
    img.height = size.y;
    img.pixels.resize(size_t(size.x) * size_t(size.y) * 3);
    // GL rows run bottom-up; pictures are stored top-down.
    for (int y = 0; y < size.y; ++y) {
        // With 3 rows, picture row 0 comes from GL row 2.
        const uint8_t* src = rgba.data() + size_t(size.y - 1 - y) * size_t(size.x) * 4;
        uint8_t* dst = img.pixels.data() + size_t(y) * size_t(size.x) * 3;
        for (int x = 0; x < size.x; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return img;
}

}  // namespace kv
