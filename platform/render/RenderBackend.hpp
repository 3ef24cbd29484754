#pragma once
#include <glm/glm.hpp>

#include "platform/render/RgbImage.hpp"

namespace kv {

struct RenderPacket;
struct QualityLevel;
struct UiDrawList;

// Where a RenderPacket goes: the GPU, or nowhere (headless runs).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual glm::ivec2 drawableSize() const = 0;
    virtual void beginFrame() {}
    // Draws the scene, then the interface over it; returns the draw calls it made.
    virtual int draw(const RenderPacket& packet, const QualityLevel& quality, const UiDrawList* ui) = 0;
    virtual void present() {}
    // Starts the driver on what has been drawn without waiting for it.
    virtual void flush() {}
    // Samples per pixel of the last drawn scene (0: not multisampled), as the driver granted them.
    virtual int samples() const { return 0; }
    virtual RgbImage readPixels() { return {}; }
};

}  // namespace kv
