#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "platform/core/System.hpp"
#include "platform/render/FrameStats.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderPacket.hpp"
#include "platform/render/RgbImage.hpp"
#include "platform/render/SceneCollector.hpp"

namespace kv {

class RenderBackend;
class Window;
struct UiDrawList;

// Draws the active scene through the main camera, then the interface, every frame.
//
// In the frame: beginFrame() reads the drawable size into kv::Screen (windowed); render() draws
// the 3D scene and the interface into the back buffer; endFrame() presents it. So the picture is
// complete from the end of render() until the present: a screenshot taken in an end-of-frame
// routine (or right after calling render() yourself) sees the whole frame.
//
// With overlap on, endFrame() only sets the rasteriser going and the swap waits for the next
// render() (or presentPending()): the next frame's game work then runs while this one is still
// being drawn, instead of after it. A loop that is about to wait (a frame limiter) presents first.
class RenderSystem : public System {
public:
    // Draws nothing; counts the draw calls a GPU would make. kv::Screen is left as it is.
    static std::unique_ptr<RenderSystem> createHeadless();
    // Draws into the window's GL ES context; null with `error` if the GPU side cannot be set up.
    static std::unique_ptr<RenderSystem> createWindowed(Window& window, std::string* error = nullptr);
    ~RenderSystem() override;

    void beginFrame() override;
    void render() override;
    void endFrame() override;
    // The next frame's work may run while this one is drawn; off, each frame is swapped at its end.
    void setOverlap(bool on);
    // Swaps a frame endFrame() left to the rasteriser; nothing if there is none.
    void presentPending();

    // The interface's quads for this frame; the interface system fills the list before render().
    void setUiDrawList(const UiDrawList* list) { ui_ = list; }

    // The window's finished picture, 24-bit, rows top-down. Empty when headless.
    RgbImage readPixels();
    // readPixels() written as a PNG file; false when headless or when the file cannot be written.
    bool screenshot(const std::string& pngPath);

    bool headless() const { return headless_; }
    const char* backendName() const;

    // Of the last drawn frame.
    int lastDrawCalls() const { return drawCalls_; }
    int lastInstances() const { return instances_; }  // primitives drawn (not counting shadows)
    int lastCulled() const { return int(packet_.culled); }
    long lastTriangles() const { return triangles_; }  // of the scene, shadows included
    int lastSamples() const;                            // MSAA samples the driver granted
    const RenderPacket& lastPacket() const { return packet_; }

    // Frame-to-frame time, measured at each present, over the last 1200 frames.
    double frameMsMedian() const { return frames_.median(); }
    double frameMsP99() const { return frames_.p99(); }
    size_t framesMeasured() const { return frames_.count(); }
    // The frame's own cost: from the start of its work to the end of the swap, so the limiter's
    // sleep is left out. The work starts at beginFrame() unless the caller marked it earlier. With
    // overlap it ends where the frame is handed to the rasteriser, and holds the last frame's swap.
    void markFrameStart();
    double frameCostMsMedian() const { return costs_.median(); }
    double frameCostMsP99() const { return costs_.p99(); }
    // Milliseconds from `since` (the process start, say) to the end of the first swap; 0 before it.
    double firstPresentMs(std::chrono::steady_clock::time_point since) const;
    void resetFrameStats();

private:
    RenderSystem(std::unique_ptr<RenderBackend> backend, bool headless);
    const QualityLevel& qualityNow();
    bool presentedOnce() const { return firstPresent_ != std::chrono::steady_clock::time_point{}; }

    std::unique_ptr<RenderBackend> backend_;
    bool headless_;
    SceneCollector collector_;
    RenderPacket packet_;
    const UiDrawList* ui_ = nullptr;
    QualityLevel firstFrame_;
    int drawCalls_ = 0;
    int instances_ = 0;
    long triangles_ = 0;
    FrameStats frames_;
    FrameStats costs_;
    std::chrono::steady_clock::time_point lastPresent_{};
    std::chrono::steady_clock::time_point frameStart_{};
    std::chrono::steady_clock::time_point firstPresent_{};
    bool havePresent_ = false;
    bool frameStarted_ = false;
    bool overlap_ = false;
    bool pending_ = false;  // drawn and flushed, not yet swapped
};

}  // namespace kv
