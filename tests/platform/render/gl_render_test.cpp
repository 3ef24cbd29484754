#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "RenderScene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/UiDrawList.hpp"
#include "platform/render/Window.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace kv {
namespace {

constexpr glm::vec4 kSky{0.1f, 0.2f, 0.8f, 1};

// A real window and GL context on the display (Xvfb with Mesa in CI).
class GlRender : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // A skip or a failed ASSERT leaves SetUp early. The test body is then not run but TearDown
        // is, so TearDown has to work with pointers that are still null.
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY: window tests need an X server (./test starts Xvfb)";
        std::string error;
        window = Window::create({"render test", 320, 240, false, true, false}, &error);
        ASSERT_TRUE(window) << error;
        engine = std::make_unique<Engine>();
        auto rsOwned = RenderSystem::createWindowed(*window, &error);
        ASSERT_TRUE(rsOwned) << error;
        rs = &engine->addSystem(std::move(rsOwned));
        scene = std::make_unique<test::RenderScene>(*engine);
        scene->camera->backgroundColor = kSky;
        RenderSettings::reset();
        QualitySettings::setQualityLevel(0);
    }
    void TearDown() override {
        // Dependents go first: the scene lives in the engine, and the renderer inside the engine
        // draws into the window, so the window must outlive both.
        scene.reset();
        engine.reset();
        window.reset();
        RenderSettings::reset();
        QualitySettings::setQualityLevel(0);
    }

    // One frame of the engine, then the picture as it stands before the next present.
    RgbImage draw() {
        engine->frame(1.0f / 60.0f);
        // A present leaves the back buffer's contents undefined, so the scene is rendered once
        // more, without a present, and read from there.
        rs->render();
        return rs->readPixels();
    }

    static glm::ivec3 rgb(glm::vec4 c) { return glm::ivec3(glm::round(glm::vec3(c) * 255.0f)); }
    static int maxDiff(glm::ivec3 a, glm::ivec3 b) {
        glm::ivec3 d = glm::abs(a - b);
        return std::max({d.x, d.y, d.z});
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<test::RenderScene> scene;
    RenderSystem* rs = nullptr;
    std::shared_ptr<Material> red = Material::create("red", {1, 0, 0, 1});
};

TEST_F(GlRender, BackgroundInTheCornersAndARedBoxInTheMiddleAtEveryQuality) {
    scene->add(Mesh::Box, {0, 0, 5}, red);
    for (int level = 0; level < QualitySettings::levelCount(); ++level) {
        SCOPED_TRACE("quality " + QualitySettings::level(level).name);
        QualitySettings::setQualityLevel(level);
        RgbImage img = draw();
        ASSERT_EQ(img.width, 320);
        ASSERT_EQ(img.height, 240);
        EXPECT_EQ(Screen::width, 320);
        EXPECT_EQ(Screen::height, 240);
        for (glm::ivec2 c : {glm::ivec2(0, 0), glm::ivec2(319, 0), glm::ivec2(0, 239), glm::ivec2(319, 239)})
            EXPECT_LE(maxDiff(img.at(c.x, c.y), rgb(kSky)), 1) << c.x << "," << c.y;
        glm::ivec3 mid = img.at(160, 120);
        EXPECT_GT(mid.r, 150);
        EXPECT_LT(mid.g, 40);
        EXPECT_LT(mid.b, 40);
        // The box's face is 1 wide at 4.5 in front with a 60 degree vertical view of 240
        // pixels: 46 pixels across.
        EXPECT_GT(img.at(160 + 20, 120).r, 150);
        // Half of 46 is 23: column 180 lies on the face and 186 beyond its edge, with 3 pixels to
        // spare on either side for the smoothing of higher levels.
        EXPECT_LE(maxDiff(img.at(160 + 26, 120), rgb(kSky)), 1);
    }
}

// A first launch runs at quality 0, so it must not look soft: its picture is drawn at the window's
// own resolution, and a flat face's edge steps from face to sky in one pixel.
TEST_F(GlRender, QualityZeroDrawsHardEdgesAtFullResolution) {
    // The offset keeps the camera in front of the face, so no side face shows. Its edges at x
    // -0.13 and 0.87 fall near columns 154 and 200, inside the scanned range.
    scene->add(Mesh::Box, {0.37f, 0, 5}, red);
    QualitySettings::setQualityLevel(0);
    RgbImage img = draw();
    int between = 0;
    for (int x = 100; x < 260; ++x) {
        const glm::ivec3 c = img.at(x, 120);
        const bool face = c.r > 150 && c.g < 40 && c.b < 40;
        between += !face && maxDiff(c, rgb(kSky)) > 1;
    }
    EXPECT_EQ(between, 0) << "pixels blended between the face and the sky";
}

TEST_F(GlRender, TheLitFaceMatchesAmbientPlusSun) {
    // The face towards the camera has normal -Z; the sun travels (0, -sin 60, cos 60).
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    auto grey = Material::create("grey", {0.5f, 0.5f, 0.5f, 1});
    scene->add(Mesh::Box, {0, 0, 5}, grey);
    RgbImage img = draw();
    // The sun contributes the cosine between the normal and the direction to the sun, cos 60 =
    // 0.5. With albedo 0.5 and ambient 0.2 that gives 0.35, or 89 of 255.
    float expected = 0.5f * (0.2f + 0.5f);
    EXPECT_LE(maxDiff(img.at(160, 120), rgb(glm::vec4(expected))), 2);
}

TEST_F(GlRender, FogBlendsAFarBoxTowardsTheFogColour) {
    RenderSettings::fogEnabled = true;
    RenderSettings::fogColor = {0.9f, 0.9f, 0.2f, 1};
    RenderSettings::fogStart = 0;
    RenderSettings::fogEnd = 80;
    auto unlit = Material::create("red", {1, 0, 0, 1}, "Unlit");
    // The same picture size near and far: the far box is ten times larger.
    MeshRenderer& box = scene->add(Mesh::Box, {0, 0, 5}, unlit);
    glm::ivec3 nearPx = draw().at(160, 120);
    box.transform().setLocalPosition({0, 0, 50});
    box.transform().setLocalScale(glm::vec3(10));
    glm::ivec3 farPx = draw().at(160, 120);

    glm::vec3 fog(RenderSettings::fogColor);
    auto towardsFog = [&](glm::ivec3 px) { return glm::distance(glm::vec3(px) / 255.0f, fog); };
    EXPECT_LT(towardsFog(farPx), towardsFog(nearPx));
    // Fog by depth of the visible face: 4.5 and 45 in front.
    for (auto [px, depth] : {std::pair{nearPx, 4.5f}, std::pair{farPx, 45.0f}}) {
        glm::vec4 expect = glm::mix(glm::vec4(1, 0, 0, 1), RenderSettings::fogColor, RenderSettings::fogFactor(depth));
        EXPECT_LE(maxDiff(px, rgb(expect)), 3) << "depth " << depth;
    }
    RenderSettings::fogEnabled = false;
    EXPECT_LE(maxDiff(draw().at(160, 120), glm::ivec3(255, 0, 0)), 1);
}

// One long face from 2 to 102 in front, across where the fog starts and where it is whole: each
// pixel has the fog of its own depth, not a blend of what its triangle's corners have.
TEST_F(GlRender, FogFollowsEachPixelsDepthAlongALongFloor) {
    RenderSettings::fogEnabled = true;
    RenderSettings::fogColor = {0.9f, 0.9f, 0.2f, 1};
    RenderSettings::fogStart = 10;
    RenderSettings::fogEnd = 40;
    RenderSettings::fogDensity = 0.03f;
    constexpr float kTop = -2;
    scene->add(Mesh::Box, {0, kTop - 0.5f, 52}, Material::create("red", {1, 0, 0, 1}, "Unlit"), {40, 1, 100});
    for (FogMode mode : {FogMode::Linear, FogMode::ExponentialSquared}) {
        SCOPED_TRACE(mode == FogMode::Linear ? "linear" : "exponential squared");
        RenderSettings::fogMode = mode;
        RgbImage img = draw();
        for (float depth : {5.0f, 15.0f, 25.0f, 35.0f, 60.0f}) {
            // The pixel where the floor is that far, and the depth at its very centre.
            const int row = img.height - 1 - int(scene->camera->worldToScreenPoint({0, kTop, depth}).y);
            const glm::vec3 ray = scene->camera->screenToWorldPoint({160.5f, float(img.height - row) - 0.5f, 1});
            const float centre = kTop / ray.y;
            glm::vec4 expect = glm::mix(glm::vec4(1, 0, 0, 1), RenderSettings::fogColor, RenderSettings::fogFactor(centre));
            EXPECT_LE(maxDiff(img.at(160, row), rgb(expect)), 3) << "depth " << centre;
        }
    }
    RenderSettings::fogEnabled = false;
}

TEST_F(GlRender, FiveHundredBoxesTakeAFewDrawCalls) {
    auto blue = Material::create("blue", {0, 0, 1, 1}, "Flat");
    for (int i = 0; i < 500; ++i)
        scene->add(Mesh::Box, {float(i % 25) * 1.2f - 15, float(i / 25) * 1.2f - 12, 30}, i % 2 ? red : blue);
    scene->add(Mesh::Sphere, {0, 0, 10}, red);
    RgbImage img = draw();
    EXPECT_EQ(rs->lastInstances(), 501);
    EXPECT_LT(rs->lastDrawCalls(), 10);
    EXPECT_GE(rs->lastDrawCalls(), 2);
    // Both materials made it to the screen.
    int reds = 0, blues = 0;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            glm::ivec3 p = img.at(x, y);
            reds += p.r > 120 && p.b < 60;
            // The sky itself passes the first two tests for blue, so a clear distance from it is
            // needed as well.
            blues += p.b > 120 && p.r < 60 && maxDiff(p, rgb(kSky)) > 10;
        }
    EXPECT_GT(reds, 50);
    EXPECT_GT(blues, 50);
}

TEST_F(GlRender, HiddenObjectsLeaveTheBackground) {
    MeshRenderer& box = scene->add(Mesh::Box, {0, 0, 5}, red);
    ASSERT_GT(draw().at(160, 120).r, 150);
    box.enabled = false;
    EXPECT_LE(maxDiff(draw().at(160, 120), rgb(kSky)), 1);
    // The flag is restored first, so that the second check depends on the inactive object alone.
    box.enabled = true;
    box.gameObject().setActive(false);
    EXPECT_LE(maxDiff(draw().at(160, 120), rgb(kSky)), 1);
}

TEST_F(GlRender, EmissionKeywordAndHurtFlashBrightenADarkRobot) {
    auto body = Material::create("body", {0.1f, 0.1f, 0.1f, 1});
    // Without the keyword this colour must have no effect; with it, 0.8 adds about 204 to green
    // and nothing to red.
    body->emissionColor = {0, 0.8f, 0, 1};
    scene->add(Mesh::Box, {0, 0, 5}, body);
    glm::ivec3 plain = draw().at(160, 120);
    EXPECT_LT(plain.g, 40);
    body->enableKeyword("_EMISSION");
    glm::ivec3 glowing = draw().at(160, 120);
    EXPECT_GT(glowing.g, plain.g + 150);
    EXPECT_LE(std::abs(glowing.r - plain.r), 2);
    body->disableKeyword("_EMISSION");
    body->shaderName = "HurtFlash";
    glm::ivec3 flashing = draw().at(160, 120);
    EXPECT_EQ(flashing.r, 255) << "white or red, at full strength";
    body->shaderName = "Standard";
    EXPECT_LE(maxDiff(draw().at(160, 120), plain), 1);
}

TEST_F(GlRender, ShadowsDarkenTheGroundOnlyWhereTheyFall) {
    scene->camera->transform().setLocalPosition({0, 4, -4});
    scene->camera->transform().setLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)));
    scene->sun->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));  // overhead
    auto grass = Material::create("grass", {0.2f, 0.8f, 0.2f, 1});
    scene->add(Mesh::Box, {0, -0.5f, 4}, grass, {20, 1, 20});
    scene->add(Mesh::Sphere, {0, 1.5f, 4}, red);
    glm::vec3 below = scene->camera->worldToScreenPoint({0, 0, 4});
    glm::vec3 aside = scene->camera->worldToScreenPoint({2.5f, 0, 4});
    auto px = [](const RgbImage& img, glm::vec3 s) { return img.at(int(s.x), img.height - 1 - int(s.y)); };

    QualitySettings::setQualityLevel(0);
    RgbImage flat = draw();
    QualitySettings::setQualityLevel(2);
    RgbImage shaded = draw();
    EXPECT_LT(px(shaded, below).g, px(flat, below).g - 40) << "the sphere's shadow lies under it";
    EXPECT_LE(maxDiff(px(shaded, aside), px(flat, aside)), 2) << "and nowhere else";
}

// Start-up shows its first picture without the multisampled buffers and the shadows' shaders;
// the second frame has the level's own look, and the picture with it.
TEST_F(GlRender, TheFirstPictureIsPlainAndTheNextHasTheLevelsLook) {
    scene->camera->transform().setLocalPosition({0, 4, -4});
    scene->camera->transform().setLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)));
    scene->sun->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    scene->add(Mesh::Box, {0, -0.5f, 4}, Material::create("grass", {0.2f, 0.8f, 0.2f, 1}), {20, 1, 20});
    scene->add(Mesh::Sphere, {0, 1.5f, 4}, red);
    glm::vec3 below = scene->camera->worldToScreenPoint({0, 0, 4});
    auto under = [&](const RgbImage& img) { return img.at(int(below.x), img.height - 1 - int(below.y)); };
    QualitySettings::setQualityLevel(2);

    rs->render();
    const RgbImage first = rs->readPixels();
    EXPECT_EQ(rs->lastSamples(), 0);
    EXPECT_FALSE(rs->lastPacket().shadows);

    const RgbImage next = draw();
    EXPECT_EQ(rs->lastSamples(), QualitySettings::current().msaaSamples) << "the driver here offers 4x";
    EXPECT_TRUE(rs->lastPacket().shadows);
    EXPECT_LT(under(next).g, under(first).g - 40) << "the sphere's shadow lies under it from the second frame";
}

TEST_F(GlRender, InterfaceQuadsDrawOverTheSceneWithTheFontAtlas) {
    scene->add(Mesh::Box, {0, 0, 5}, red);
    FontAtlasImage atlas;
    atlas.width = 2;
    atlas.height = 1;
    atlas.pixels = {255, 0};
    atlas.version = 1;
    UiDrawList ui;
    ui.atlas = &atlas;
    // Origin top-left: a white bar along the top, half-transparent black over the box's centre,
    // two text quads sampling the covered and the empty texel of the atlas, and a blue bar drawn
    // over the lower half of the covered one.
    ui.quads.push_back({{0, 0}, {320, 20}, {0, 0}, {0, 0}, {1, 1, 1, 1}});
    ui.quads.push_back({{150, 110}, {170, 130}, {0, 0}, {0, 0}, {0, 0, 0, 0.5f}});
    ui.quads.push_back({{0, 200}, {40, 240}, {0.25f, 0.5f}, {0.25f, 0.5f}, {0, 1, 0, 1}, true});
    ui.quads.push_back({{280, 200}, {320, 240}, {0.75f, 0.5f}, {0.75f, 0.5f}, {0, 1, 0, 1}, true});
    ui.quads.push_back({{0, 220}, {40, 240}, {0, 0}, {0, 0}, {0, 0, 1, 1}});
    rs->setUiDrawList(&ui);
    RgbImage img = draw();
    EXPECT_EQ(img.at(10, 5), glm::ivec3(255, 255, 255));
    EXPECT_LE(maxDiff(img.at(10, 30), rgb(kSky)), 1);
    glm::ivec3 dimmed = img.at(160, 120);
    EXPECT_NEAR(dimmed.r, img.at(160 + 15, 120).r / 2, 3) << "half the red shows through";
    EXPECT_EQ(img.at(20, 210), glm::ivec3(0, 255, 0)) << "covered texel: tinted text";
    EXPECT_EQ(img.at(20, 230), glm::ivec3(0, 0, 255)) << "a flat quad drawn after the text covers it";
    EXPECT_LE(maxDiff(img.at(300, 220), rgb(kSky)), 1) << "empty texel: nothing";
    EXPECT_EQ(rs->lastDrawCalls(), 4) << "the box; the two bars, the text, the blue bar over it";

    // A rebuilt atlas is uploaded again.
    atlas.pixels = {0, 255};
    atlas.version = 2;
    img = draw();
    EXPECT_LE(maxDiff(img.at(20, 210), rgb(kSky)), 1);
    EXPECT_EQ(img.at(300, 220), glm::ivec3(0, 255, 0));
    // From the second frame flat runs draw with a program of their own: the same picture.
    EXPECT_EQ(img.at(10, 5), glm::ivec3(255, 255, 255));
    EXPECT_EQ(img.at(20, 230), glm::ivec3(0, 0, 255));
    EXPECT_NEAR(img.at(160, 120).r, dimmed.r, 1);
    rs->setUiDrawList(nullptr);
}

TEST_F(GlRender, ScreenshotIsAPngOfTheWindow) {
    scene->add(Mesh::Box, {0, 0, 5}, red);
    engine->frame(1.0f / 60.0f);
    rs->render();
    RgbImage img = rs->readPixels();
    const std::string path = ::testing::TempDir() + "/korvane_render_shot.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(rs->screenshot(path));
    int w = 0, h = 0, n = 0;
    // The 3 asks for RGB output, while n receives the file's own channel count; that is why n can
    // show there is no alpha.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(n, 3) << "24-bit, no alpha";
    ASSERT_EQ(img.pixels.size(), size_t(w) * size_t(h) * 3);
    // PNG is lossless, so the bytes must match exactly. The size was checked first because
    // std::equal reads as many bytes from png as img holds.
    EXPECT_TRUE(std::equal(img.pixels.begin(), img.pixels.end(), png));
    // Top row of the file is the top of the window.
    EXPECT_LE(maxDiff(glm::ivec3(png[0], png[1], png[2]), rgb(kSky)), 1);
    stbi_image_free(png);
    EXPECT_FALSE(rs->screenshot("/nonexistent-dir/shot.png"));
    std::filesystem::remove(path);
}

TEST_F(GlRender, ResizedWindowResizesTheScreen) {
    scene->add(Mesh::Box, {0, 0, 5}, red);
    SDL_SetWindowSize(window->handle(), 400, 200);
    // The frame inside draw() has to notice the new size and pass it on to Screen before
    // rendering.
    RgbImage img = draw();
    EXPECT_EQ(window->drawableSize(), glm::ivec2(400, 200));
    EXPECT_EQ(Screen::width, 400);
    EXPECT_EQ(Screen::height, 200);
    ASSERT_EQ(img.width, 400);
    ASSERT_EQ(img.height, 200);
    EXPECT_GT(img.at(200, 100).r, 150);
    EXPECT_LE(maxDiff(img.at(399, 199), rgb(kSky)), 1);
}

}  // namespace
}  // namespace kv
