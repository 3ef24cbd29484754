#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlMeshes.hpp"
#include "platform/render/GlProgram.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderTarget.hpp"
#include "platform/render/Shaders.hpp"
#include "platform/render/UiPass.hpp"

namespace kv {

class Window;

// OpenGL ES 3.0: instanced primitives, per-vertex light, fog, planar shadows, scaled and
// multisampled offscreen scene, then the interface at full resolution.
class Gles3Backend : public RenderBackend {
public:
    // Null with `error` filled if the shaders do not build on this driver.
    static std::unique_ptr<Gles3Backend> create(Window& window, std::string* error);

    const char* name() const override { return "gles3"; }
    glm::ivec2 drawableSize() const override;
    void beginFrame() override;
    int draw(const RenderPacket& packet, const QualityLevel& quality, const UiDrawList* ui) override;
    void present() override;
    void flush() override;
    int samples() const override { return samples_; }
    RgbImage readPixels() override;

private:
    explicit Gles3Backend(Window& window) : window_(window) {}
    bool init(std::string* error);
    struct Common {
        GLint viewProjection, cameraPosition, cameraForward, fogColor, fogRamp;
        void locate(const GlProgram& p);
        void set(const RenderPacket& packet) const;
    };
    struct LitProgram {
        GlProgram program;
        Common common;
        GLint ambient, lightVector, lightColor, lightRange;
    };
    struct ShadowProgram {
        GlProgram program;
        Common common;
        GLint sun, plane, strength;
    };
    int drawScene(const RenderPacket& packet);
    // False, logged once, when the driver refuses them.
    bool buildLit(int fogMode);
    bool buildShadow(int fogMode);

    Window& window_;
    GlMeshes meshes_;
    LitProgram lit_[shaders::kFogModes];
    ShadowProgram shadow_[shaders::kFogModes];
    bool litTried_[shaders::kFogModes] = {}, litReady_[shaders::kFogModes] = {};
    bool shadowTried_[shaders::kFogModes] = {}, shadowReady_[shaders::kFogModes] = {};
    RenderTarget target_;
    UiPass ui_;
    int samplesFor(int asked) const;
    std::vector<GLint> offeredSamples_;
    int samples_ = 0;
};

}  // namespace kv
