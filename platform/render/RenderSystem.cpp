/*
 * Drives a frame through a backend: render() has the collector fill a packet from the engine,
 * counts it and draws it, then endFrame() swaps the picture. With overlap on, endFrame() only
 * flushes and the swap waits for the next render(). Frame intervals and costs are measured along
 * the way.
 */
#include "platform/render/RenderSystem.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/Gles3Backend.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/NullBackend.hpp"
#include "platform/render/QualitySettings.hpp"

namespace kv {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, bool headless)
    : backend_(std::move(backend)), headless_(headless) {}

RenderSystem::~RenderSystem() = default;

std::unique_ptr<RenderSystem> RenderSystem::createHeadless() {
    return std::unique_ptr<RenderSystem>(new RenderSystem(std::make_unique<NullBackend>(), true));
}

std::unique_ptr<RenderSystem> RenderSystem::createWindowed(Window& window, std::string* error) {
    auto backend = Gles3Backend::create(window, error);
    if (!backend) return nullptr;
    return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(backend), false));
}

const char* RenderSystem::backendName() const { return backend_->name(); }
int RenderSystem::lastSamples() const { return backend_->samples(); }

void RenderSystem::markFrameStart() {
    frameStart_ = std::chrono::steady_clock::now();
    frameStarted_ = true;
}

void RenderSystem::beginFrame() {
    // A caller may mark the start earlier, so that work done before this call counts in the
    // frame's cost; that mark is kept. endFrame() lowers the flag again.
    if (!frameStarted_) markFrameStart();
    backend_->beginFrame();
}

// Until the first picture is on screen it is drawn the way the lowest level draws it, without
// multisampling or shadows: their buffers and shaders are made for the second frame instead, so
// the window shows the game as soon as it would at the lowest level.
const QualityLevel& RenderSystem::qualityNow() {
    const QualityLevel& chosen = QualitySettings::current();
    if (presentedOnce() || (chosen.msaaSamples == 0 && !chosen.shadows))
        return chosen;
    // The changed copy lives in a member because a reference to it is returned. The chosen level
    // itself stays as it is.
    firstFrame_ = chosen;
    firstFrame_.msaaSamples = 0;
    firstFrame_.shadows = false;
    return firstFrame_;
}

void RenderSystem::render() {
    // The last frame may still be waiting for its swap, which has to come before this one is drawn
    // over it.
    presentPending();
    Engine* engine = Engine::currentOrNull();
    const QualityLevel& q = qualityNow();
    glm::ivec2 size = backend_->drawableSize();
    SceneCollector::Options o;
    o.aspect = size.y > 0 ? float(size.x) / float(size.y) : 1.0f;
    // Height in pixels of the scene image, not of the window: 1080 at a scale of 0.5 gives 540.
    o.imageHeight = float(size.y) * q.renderScale;
    o.shadows = q.shadows;
    if (engine) o.clock = engine->time().unscaledTime;
    if (engine)
        collector_.collect(*engine, o, packet_);
    else
        packet_.clear();
    instances_ = 0;
    triangles_ = 0;
    for (const Batch& b : packet_.batches) {
        instances_ += int(b.count);
        triangles_ += long(meshTriangles(b.mesh, b.flat, b.coarse)) * b.count;
    }
    // Casters are drawn a second time as shadows, so their triangles count twice, while instances_
    // counts them once.
    if (packet_.shadows)
        for (const Batch& b : packet_.shadowBatches) triangles_ += long(meshTriangles(b.mesh, b.flat, b.coarse)) * b.count;
    drawCalls_ = backend_->draw(packet_, q, ui_);
}

void RenderSystem::setOverlap(bool on) {
    // Switching overlap off would otherwise leave a finished frame unswapped until the next
    // render().
    if (!on) presentPending();
    overlap_ = on;
}

void RenderSystem::presentPending() {
    if (!pending_) return;
    // Lowered before the swap, so a frame is presented once however often this is called.
    pending_ = false;
    backend_->present();
}

// The first frame is always swapped at once: it is the start-up's finish line.
void RenderSystem::endFrame() {
    pending_ = overlap_ && presentedOnce();
    if (pending_)
        backend_->flush();
    else
        backend_->present();
    auto now = std::chrono::steady_clock::now();
    using ms = std::chrono::duration<double, std::milli>;
    // Time between the ends of two frames, so it needs an earlier one. The cost below runs from
    // the frame's start mark and, with overlap, takes in the previous frame's swap made in
    // render().
    if (havePresent_) frames_.add(ms(now - lastPresent_).count());
    if (frameStarted_) costs_.add(ms(now - frameStart_).count());
    if (!presentedOnce()) firstPresent_ = now;
    lastPresent_ = now;
    havePresent_ = true;
    frameStarted_ = false;
}

double RenderSystem::firstPresentMs(std::chrono::steady_clock::time_point since) const {
    if (!presentedOnce()) return 0;
    return std::chrono::duration<double, std::milli>(firstPresent_ - since).count();
}

void RenderSystem::resetFrameStats() {
    frames_.clear();
    costs_.clear();
    // Drops the next interval, which would otherwise reach back to a frame before the reset.
    havePresent_ = false;
}

RgbImage RenderSystem::readPixels() { return backend_->readPixels(); }

bool RenderSystem::screenshot(const std::string& pngPath) {
    RgbImage img = readPixels();
    // An empty image, which a backend without pixels returns, counts as failure and writes no
    // file.
    return !img.empty() && img.writePng(pngPath);
}

}  // namespace kv
