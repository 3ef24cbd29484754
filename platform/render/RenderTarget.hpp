#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace kv {

// The offscreen image the 3D scene is drawn into when it is drawn smaller than the window or
// multisampled; finish() brings it to the window's framebuffer.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changes; false if incomplete.
    bool ensure(glm::ivec2 size, int samples, glm::ivec2 windowSize);
    void bind();
    // Resolves the samples and scales the image onto the default framebuffer of `windowSize`.
    void finish(glm::ivec2 windowSize);
    int samples() const { return samples_; }
    int grantedSamples() const { return granted_; }  // the driver may round the request up

private:
    void release();

    glm::ivec2 size_{0};
    int samples_ = -1;
    int granted_ = 0;
    bool direct_ = false;  // multisampled at the window's size: resolved into the window itself
    bool directChecked_ = false;
    bool directRefused_ = false;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;  // multisampled scene, when samples > 0
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;        // single-sampled image, unless direct
};

}  // namespace kv
