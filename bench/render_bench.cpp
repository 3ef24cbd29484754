// Frame cost of the renderer on a runner-like scene of about 1500 primitives, per quality level,
// in a real 1280x720 window (Xvfb + Mesa llvmpipe in CI), and the CPU cost of gathering it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/UiDrawList.hpp"
#include "platform/render/Window.hpp"

namespace {

using namespace kv;

// The object pointers belong to the engine and are good only while it lives. The renderer is given
// the address of ui, so a Track must stay in place for as long as frames are drawn.
struct Track {
    GameObject* camera = nullptr;
    std::vector<GameObject*> spinning;
    UiDrawList ui;
    // Counts renderers, not objects: 120 for the ground and kerbs, 400 obstacles, 945 robot parts
    // and 120 dust cubes make 1585.
    int primitives = 0;
};

// Position and scale are relative to the parent, or to the scene when it is null. The renderer is
// returned so that a caller can change it further, as the ground and dust do to turn off their
// shadows.
MeshRenderer& prim(Engine& e, Track& t, GameObject* parent, Mesh mesh, glm::vec3 pos, glm::vec3 scale,
                   std::shared_ptr<Material> m) {
    GameObject& o = e.create("part", parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material = std::move(m);
    ++t.primitives;
    return r;
}

// Ground tiles with kerbs, robots of 20 parts, obstacles, a few particle cubes and a HUD.
void buildTrack(Engine& e, Track& t) {
    // Seeding before anything is placed gives each call the same scene, so the quality levels are
    // compared on equal work.
    Random::seed(7);
    // One material per kind is shared by all the parts that use it, rather than one made for each
    // part.
    auto ground = Material::create("ground", {0.32f, 0.36f, 0.42f, 1});
    auto kerb = Material::create("kerb", {0.85f, 0.85f, 0.8f, 1});
    auto obstacle = Material::create("obstacle", {0.8f, 0.35f, 0.2f, 1}, "Flat");
    auto robotBody = Material::create("robot", {0.3f, 0.5f, 0.9f, 1}, "Flat");
    auto robotTrim = Material::create("trim", {0.9f, 0.8f, 0.2f, 1});
    auto eye = Material::create("eye", {1, 0.2f, 0.1f, 1}, "Unlit");
    // The only material with an alpha below 1.
    auto dust = Material::create("dust", {0.8f, 0.75f, 0.6f, 0.6f});

    // These settings are static and outlive the engine, so the benchmarks that call this function
    // reset them when they finish.
    RenderSettings::fogEnabled = true;
    RenderSettings::fogColor = {0.55f, 0.7f, 0.85f, 1};
    RenderSettings::fogStart = 20;
    RenderSettings::fogEnd = 140;

    GameObject& cam = e.create("Main Camera");
    cam.setTag("MainCamera");
    auto& c = cam.addComponent<Camera>();
    // Matching the fog colour lets distant objects fade into the background without an edge.
    c.backgroundColor = RenderSettings::fogColor;
    c.fieldOfView = 35;
    // The track runs on to z 237, beyond what a camera at z -9 reaches with 200, so part of the
    // scene is out of range at the start.
    c.farClip = 200;
    cam.transform().setLocalPosition({0, 5, -9});
    cam.transform().setLocalRotation(glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0)));
    t.camera = &cam;

    GameObject& sun = e.create("Sun");
    // The right-hand rotation applies first: a turn of -30 degrees about y, then 50 degrees about
    // x.
    sun.transform().setLocalRotation(glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)) *
                                     glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0)));
    sun.addComponent<Light>();
    GameObject& fill = e.create("Fill");
    fill.transform().setLocalRotation(glm::angleAxis(glm::radians(160.0f), glm::vec3(0, 1, 0)));
    fill.addComponent<Light>().intensity = 0.3f;

    for (int i = 0; i < 40; ++i) {
        float z = float(i) * 6.0f;
        // Tiles 6 long at steps of 6 leave no gaps, and their tops lie at y 0. The kerbs sit just
        // outside the tile edges, from 4.0 to 4.4 on either side.
        prim(e, t, nullptr, Mesh::Box, {0, -0.5f, z}, {8, 1, 6}, ground).castShadows = false;
        prim(e, t, nullptr, Mesh::Box, {-4.2f, 0.1f, z}, {0.4f, 0.3f, 6}, kerb);
        prim(e, t, nullptr, Mesh::Box, {4.2f, 0.1f, z}, {0.4f, 0.3f, 6}, kerb);
    }
    for (int i = 0; i < 400; ++i) {
        // Cycles through three meshes, so 400 obstacles give 134 cones, 133 boxes and 133
        // cylinders for the renderer to sort into batches.
        Mesh m = i % 3 == 0 ? Mesh::Cone : i % 3 == 1 ? Mesh::Box : Mesh::Cylinder;
        glm::vec3 p(Random::range(-3.5f, 3.5f), 0.5f, Random::range(8.0f, 230.0f));
        prim(e, t, nullptr, m, p, glm::vec3(Random::range(0.5f, 1.2f)), obstacle);
    }
    // Robots: a body, head, eyes, arms, legs and trim of 20 parts.
    for (int i = 0; i < 45; ++i) {
        // The robot object itself draws nothing. Its parts are 5 here, 7 for each side and 2 at
        // the end, 21 in all.
        GameObject& robot = e.create("robot");
        // The first robot stands at z 0, in front of the camera's starting place, like the player;
        // the others are scattered down the track.
        robot.transform().setLocalPosition({Random::range(-3.0f, 3.0f), 0, i == 0 ? 0.0f : Random::range(10.0f, 220.0f)});
        GameObject* r = &robot;
        prim(e, t, r, Mesh::Box, {0, 1.2f, 0}, {0.9f, 0.9f, 0.6f}, robotBody);
        prim(e, t, r, Mesh::Sphere, {0, 2.0f, 0}, glm::vec3(0.6f), robotBody);
        prim(e, t, r, Mesh::Sphere, {-0.15f, 2.05f, -0.28f}, glm::vec3(0.12f), eye);
        prim(e, t, r, Mesh::Sphere, {0.15f, 2.05f, -0.28f}, glm::vec3(0.12f), eye);
        prim(e, t, r, Mesh::Cone, {0, 2.45f, 0}, glm::vec3(0.2f), robotTrim);
        // Runs for -1 and 1 only; multiplying x by s mirrors each part to the other side.
        for (int side = -1; side <= 1; side += 2) {
            float s = float(side);
            // An empty pivot at the shoulder. The arm's parts hang below it as children, so
            // turning this one object swings the whole arm, while the legs hang on the robot and
            // stay still.
            GameObject& arm = e.create("arm", r);
            arm.transform().setLocalPosition({0.6f * s, 1.5f, 0});
            t.spinning.push_back(&arm);
            prim(e, t, &arm, Mesh::Sphere, {0, 0, 0}, glm::vec3(0.3f), robotTrim);
            prim(e, t, &arm, Mesh::Capsule, {0, -0.45f, 0}, {0.22f, 0.3f, 0.22f}, robotBody);
            prim(e, t, &arm, Mesh::Cylinder, {0, -0.85f, 0}, {0.18f, 0.12f, 0.18f}, robotTrim);
            prim(e, t, &arm, Mesh::Box, {0, -1.0f, 0}, {0.2f, 0.2f, 0.2f}, robotBody);
            prim(e, t, r, Mesh::Capsule, {0.25f * s, 0.45f, 0}, {0.25f, 0.3f, 0.25f}, robotBody);
            prim(e, t, r, Mesh::Box, {0.25f * s, 0.05f, -0.1f}, {0.3f, 0.15f, 0.45f}, robotTrim);
            prim(e, t, r, Mesh::Cylinder, {0.5f * s, 1.65f, 0}, {0.1f, 0.05f, 0.1f}, robotTrim);
        }
        prim(e, t, r, Mesh::Box, {0, 1.2f, 0.35f}, {0.5f, 0.5f, 0.2f}, robotTrim);
        prim(e, t, r, Mesh::Cylinder, {0, 0.75f, 0}, {0.5f, 0.05f, 0.5f}, robotTrim);
    }
    for (int i = 0; i < 120; ++i) {
        glm::vec3 p(Random::range(-2.0f, 2.0f), Random::range(0.1f, 1.5f), Random::range(0.0f, 15.0f));
        // Small cubes close to the camera's start, z 0 to 15, which cast no shadows.
        prim(e, t, nullptr, Mesh::Box, p, glm::vec3(0.12f), dust).castShadows = false;
    }
    // A HUD's worth of quads: panels and 60 glyphs.
    static FontAtlasImage atlas;
    // The atlas is static because the draw list keeps only its address, which is still read after
    // this function has returned.
    atlas.width = atlas.height = 64;
    atlas.pixels.assign(64 * 64, 200);
    atlas.version = 1;
    t.ui.atlas = &atlas;
    t.ui.quads.push_back({{20, 20}, {400, 80}, {0, 0}, {0, 0}, {0, 0, 0, 0.4f}});
    t.ui.quads.push_back({{1100, 600}, {1260, 700}, {0, 0}, {0, 0}, {1, 1, 1, 0.6f}});
    for (int i = 0; i < 60; ++i) {
        // Thirty glyphs to a row: glyph 31 lands at x 42, y 52. The last one ends at 388, 70,
        // inside the first panel.
        glm::vec2 at(30.0f + float(i % 30) * 12, 30.0f + float(i / 30) * 22);
        t.ui.quads.push_back({at, at + glm::vec2(10, 18), {0, 0}, {0.2f, 0.3f}, {1, 1, 1, 1}, true});
    }
}

// The pose depends on the frame number alone, so equal numbers give equal pictures in each
// benchmark.
void animate(Track& t, int frame) {
    // The runner's camera moves on, so what is culled and what is near changes every frame.
    float z = std::fmod(float(frame) * 0.25f, 60.0f);
    // The camera gains 0.25 a frame and jumps back after 240 frames: frame 100 puts it at z 16,
    // frame 240 at -9 again.
    t.camera->transform().setLocalPosition({0, 5, -9 + z});
    // Swings one radian either way, with a full cycle in about 31 frames. All the arms share this
    // one rotation.
    glm::quat swing = glm::angleAxis(std::sin(float(frame) * 0.2f), glm::vec3(1, 0, 0));
    for (GameObject* arm : t.spinning) arm->transform().setLocalRotation(swing);
}

// Created on the first call and kept for the remaining quality levels. A failure is kept too:
// later calls return null without trying again, and the reason is printed once.
Window* sharedWindow() {
    static std::unique_ptr<Window> w = [] {
        std::string error;
        auto win = Window::create({"render bench", 1280, 720, false, false, false}, &error);
        if (!win) std::fprintf(stderr, "render bench: %s\n", error.c_str());
        return win;
    }();
    return w.get();
}

void WindowedFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no DISPLAY: the frame benchmark needs an X server (Xvfb)");
        return;
    }
    Window* window = sharedWindow();
    if (!window) {
        state.SkipWithError("no GL ES 3.0 window");
        return;
    }
    const int level = int(state.range(0));
    // Set before the renderer is created, so that it starts out at the level being measured.
    QualitySettings::setQualityLevel(level);
    Engine e;
    std::string error;
    auto owned = RenderSystem::createWindowed(*window, &error);
    if (!owned) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The engine takes ownership; rs stays valid because moving the pointer does not move the
    // renderer.
    RenderSystem& rs = e.addSystem(std::move(owned));
    Track track;
    buildTrack(e, track);
    rs.setUiDrawList(&track.ui);
    e.awakePending();
    int frame = 0;
    for (int i = 0; i < 30; ++i) {  // warm up: shaders, buffers, render targets
        animate(track, frame++);
        e.frame(1.0f / 60.0f);
    }
    // Drops the warm-up frames, whose first-use costs would otherwise distort the median and the
    // 99th percentile.
    rs.resetFrameStats();
    for (auto _ : state) {
        animate(track, frame++);
        e.frame(1.0f / 60.0f);
    }
    // A picture of the last frame for eyeballing the look, when asked for.
    if (const char* dir = std::getenv("KORVANE_RENDER_BENCH_SHOT")) {
        rs.render();
        rs.screenshot(std::string(dir) + "/render_bench_q" + std::to_string(level) + ".png");
    }
    state.counters["median_ms"] = rs.frameMsMedian();
    state.counters["p99_ms"] = rs.frameMsP99();
    // A median of 16 ms gives 62.5; a median of zero reports 0 instead of dividing by it.
    state.counters["fps_median"] = rs.frameMsMedian() > 0 ? 1000.0 / rs.frameMsMedian() : 0;
    state.counters["draw_calls"] = rs.lastDrawCalls();
    state.counters["primitives"] = track.primitives;
    state.counters["drawn"] = rs.lastInstances();
    state.counters["triangles"] = double(rs.lastTriangles());
    state.SetLabel(QualitySettings::current().name + " on " + window->rendererName());
    // Fog and quality level are static, so both are put back for the next benchmark in this
    // process.
    RenderSettings::reset();
    QualitySettings::setQualityLevel(0);
}
// The fixed 600 iterations make each level draw the same frames, 30 to 629. Wall time is used
// because CPU time of this thread would miss time spent waiting for the drawing.
BENCHMARK(WindowedFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: walking the tree, culling, batching (the headless backend).
void GatherScene(benchmark::State& state) {
    Engine e;
    RenderSystem& rs = e.addSystem(RenderSystem::createHeadless());
    Track track;
    buildTrack(e, track);
    e.awakePending();
    int frame = 0;
    for (auto _ : state) {
        animate(track, frame++);
        // Calls the renderer directly instead of running an engine frame, so no component updates
        // or other systems are in the time.
        rs.render();
        benchmark::DoNotOptimize(rs.lastInstances());
    }
    state.counters["primitives"] = track.primitives;
    state.counters["drawn"] = rs.lastInstances();
    state.counters["batches"] = rs.lastDrawCalls();
    state.counters["triangles"] = double(rs.lastTriangles());
    RenderSettings::reset();
}
BENCHMARK(GatherScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
