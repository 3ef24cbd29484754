/*
 * Runs whole engine frames through a renderer without a window and checks what it gathered:
 * instances, batches, shadow batches, lights, culled objects and frame times. A test adds objects
 * through the shared scene, calls frame() and then reads the last packet and its counters.
 * Quality, fog and screen size are static, so SetUp sets them before each test and TearDown
 * returns the quality to level 0. Tests about shadows run a frame at level 0 before raising the
 * level.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <glm/gtc/quaternion.hpp>

#include "RenderScene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/UiDrawList.hpp"

namespace kv {
namespace {

// The headless renderer gathers exactly what the GPU one would draw.
class Collector : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::width = 1280;
        Screen::height = 720;
        QualitySettings::setQualityLevel(0);
        RenderSettings::reset();
        rs = &engine.addSystem(RenderSystem::createHeadless());
    }
    void TearDown() override { QualitySettings::setQualityLevel(0); }
    void frame() { engine.frame(1.0f / 60.0f); }

    Engine engine;
    // Must stay declared after engine: members are built in order, and the scene creates its
    // objects in the engine at once.
    test::RenderScene scene{engine};
    RenderSystem* rs = nullptr;
    std::shared_ptr<Material> red = Material::create("red", {1, 0, 0, 1});
};

TEST_F(Collector, ManyBoxesOfManyMaterialsAndShadersAreOneBatch) {
    auto flash = Material::create("flash", {0, 1, 0, 1}, "HurtFlash");
    auto unlit = Material::create("unlit", {0, 0, 1, 1}, "Unlit");
    auto glow = Material::create("glow", {1, 1, 0, 1});
    glow->enableKeyword("_EMISSION");
    std::shared_ptr<Material> mats[] = {red, flash, unlit, glow};
    // Twenty columns and 25 rows give x from -10 to 9 and y from -12 to 12. At 40 in front the
    // view reaches about 23 up and down, so nothing is culled and all 500 must be counted.
    for (int i = 0; i < 500; ++i) scene.add(Mesh::Box, {float(i % 20) - 10, float(i / 20) - 12, 40}, mats[i % 4]);
    frame();
    EXPECT_EQ(rs->lastInstances(), 500);
    EXPECT_EQ(rs->lastDrawCalls(), 1);
    ASSERT_EQ(rs->lastPacket().batches.size(), 1u);
    EXPECT_EQ(rs->lastPacket().batches[0].count, 500u);
}

TEST_F(Collector, HiddenThingsAreNotDrawn) {
    GameObject& parent = engine.create("robot");
    parent.transform().setLocalPosition({0, 0, 10});
    scene.add(Mesh::Box, {0, 0, 0}, red, glm::vec3(1), &parent);
    MeshRenderer& disabled = scene.add(Mesh::Sphere, {0, 0, 10}, red);
    disabled.enabled = false;
    scene.add(Mesh::Sphere, {0, 0, 10}, nullptr);  // no material
    scene.add(Mesh::Sphere, {0, 0, 10}, Material::create("gone", {1, 1, 1, 0}));
    scene.add(Mesh::Sphere, {0, 0, 10}, red, glm::vec3(0));  // squashed to nothing
    scene.add(Mesh::Cone, {0, 0, -10}, red);                 // behind the camera
    scene.add(Mesh::Box, {500, 0, 10}, red);                 // far off to the side
    scene.add(Mesh::Box, {0, 0, 2000}, red);                 // past the far plane
    frame();
    EXPECT_EQ(rs->lastInstances(), 1);
    // Eight objects were added and one is drawn. Of the other seven only the three outside the
    // view volume count as culled; the disabled, material-less, fully transparent and zero-sized
    // ones are left out without being counted.
    EXPECT_EQ(rs->lastCulled(), 3);
    // Switching off the parent hides the child box too, the only thing that was still drawn.
    parent.setActive(false);
    frame();
    EXPECT_EQ(rs->lastInstances(), 0);
    EXPECT_EQ(rs->lastDrawCalls(), 0);
}

TEST_F(Collector, ThingsThatCannotBeSeenAreNotSent) {
    RenderSettings::fogEnabled = true;
    RenderSettings::fogStart = 10;
    RenderSettings::fogEnd = 100;
    // Matching the sky is what makes dropping fogged objects invisible: at the fog's end they have
    // exactly the background's colour.
    RenderSettings::fogColor = scene.camera->backgroundColor;
    scene.add(Mesh::Box, {0, 0, 98}, red);                    // reaches into the last of the fog
    scene.add(Mesh::Box, {0, 0, 150}, red);                   // wholly past the fog's end
    scene.add(Mesh::Box, {0, 0, 50}, red, glm::vec3(0.001f)); // well under a pixel
    // The first box spans 97.5 to 98.5, short of the fog's end at 100. The tiny one would cover
    // about 0.012 pixels at 50 in front.
    frame();
    EXPECT_EQ(rs->lastInstances(), 1);
    EXPECT_EQ(rs->lastCulled(), 2);
    // Fog of another colour than the sky leaves far things visible as fog-coloured shapes.
    RenderSettings::fogColor = {0.5f, 0.5f, 0.5f, 1};
    frame();
    // The box at 150 comes back, while the tiny one stays out because its size has nothing to do
    // with fog.
    EXPECT_EQ(rs->lastInstances(), 2);
    RenderSettings::fogColor = scene.camera->backgroundColor;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.1f;  // opaque to 8 bits from about 62 on
    frame();
    // At 97.5 in front a surface keeps exp(-9.75) of its own colour, about 0.00006, far less than
    // one 8-bit step. So even the box that linear fog left visible is dropped.
    EXPECT_EQ(rs->lastInstances(), 0);
}

TEST_F(Collector, LargeObjectsOverlappingTheViewAreKept) {
    // A long ground tile whose centre is behind the camera still runs out in front of it.
    scene.add(Mesh::Box, {0, -1, -20}, red, {6, 1, 60});
    scene.add(Mesh::Plane, {0, -1, -30}, red, {1, 1, 5});
    frame();
    EXPECT_EQ(rs->lastInstances(), 2);
}

TEST_F(Collector, InstancesCarryTheirWorldPlacementAndLook) {
    GameObject& parent = engine.create("rig");
    parent.transform().setLocalPosition({1, 2, 10});
    parent.transform().setLocalScale(glm::vec3(2));
    auto glow = Material::create("glow", {0.5f, 0.5f, 0.5f, 1});
    glow->emissionColor = {0.2f, 0.3f, 0.4f, 1};
    glow->enableKeyword("_EMISSION");
    scene.add(Mesh::Box, {1, 0, 0}, glow, glm::vec3(1), &parent);
    frame();
    ASSERT_EQ(rs->lastPacket().instances.size(), 1u);
    const InstanceData& d = rs->lastPacket().instances[0];
    // The fourth column is the world position. The parent's scale applies to the child's offset,
    // so x is 1 + 2 * 1 = 3; the first column is the x axis with that scale of 2 in it.
    EXPECT_EQ(glm::vec3(d.model[3]), glm::vec3(3, 2, 10));
    EXPECT_EQ(glm::vec3(d.model[0]), glm::vec3(2, 0, 0));
    EXPECT_NEAR(d.emission.r, 0.2f, 1e-6);
    EXPECT_NEAR(d.emission.b, 0.4f, 1e-6);
    EXPECT_EQ(d.emission.a, 1.0f) << "lit";

    // The emission colour stays set on the material, so the zero expected below shows that the
    // keyword alone decides whether it is used.
    glow->disableKeyword("_EMISSION");
    glow->shaderName = "Unlit";
    frame();
    const InstanceData& u = rs->lastPacket().instances[0];
    EXPECT_EQ(glm::vec3(u.emission), glm::vec3(0));
    EXPECT_EQ(u.emission.a, 0.0f) << "unlit ignores the light";
}

TEST_F(Collector, HurtFlashAlternatesWhiteAndRedWhateverTheMaterialColour) {
    auto m = Material::create("robot", {0.1f, 0.4f, 0.1f, 1}, "HurtFlash");
    scene.add(Mesh::Capsule, {0, 0, 8}, m);
    bool sawWhite = false, sawRed = false;
    // Twelve frames are 0.2 seconds of engine time, in which both colours must turn up. The flags
    // only gather what was seen, so the test does not depend on which colour comes first.
    for (int i = 0; i < 12; ++i) {
        frame();
        glm::vec4 c = rs->lastPacket().instances.at(0).color;
        sawWhite |= c == glm::vec4(1, 1, 1, 1);
        sawRed |= c.r == 1 && c.g < 0.2f && c.b < 0.2f;
        EXPECT_EQ(rs->lastPacket().instances[0].emission.a, 0.0f);
    }
    EXPECT_TRUE(sawWhite);
    EXPECT_TRUE(sawRed);
}

TEST_F(Collector, BatchesSplitOnlyByGeometryMirroringAndBlending) {
    auto glass = Material::create("glass", {1, 1, 1, 0.5f});
    scene.add(Mesh::Box, {0, 0, 10}, red);
    scene.add(Mesh::Box, {1, 0, 10}, red).flatShaded = true;  // a box is faceted anyway
    scene.add(Mesh::Sphere, {2, 0, 10}, red);
    scene.add(Mesh::Sphere, {3, 0, 10}, red).flatShaded = true;
    scene.add(Mesh::Sphere, {4, 0, 10}, Material::create("f", {1, 1, 1, 1}, "Flat"));
    // A negative scale on one axis reverses the winding of the triangles, so this sphere cannot
    // share a draw with the unmirrored one.
    scene.add(Mesh::Sphere, {-1, 0, 10}, red, {-1, 1, 1});  // mirrored
    scene.add(Mesh::Box, {0, 0, 20}, glass);
    scene.add(Mesh::Box, {0, 0, 30}, glass);
    frame();
    const auto& b = rs->lastPacket().batches;
    // boxes (2), sphere, faceted spheres (2), mirrored sphere, glass boxes (2).
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(rs->lastDrawCalls(), 5);
    // The flag is 0 or 1, so values that never fall along the list mean that no opaque batch
    // follows a blended one.
    for (size_t i = 0; i + 1 < b.size(); ++i) EXPECT_LE(int(b[i].blended), int(b[i + 1].blended)) << "opaque first";
    const Batch& blended = b.back();
    ASSERT_TRUE(blended.blended);
    ASSERT_EQ(blended.count, 2u);
    const auto& inst = rs->lastPacket().instances;
    // Blending needs what lies behind to be drawn already. The glass box at 20 was added before
    // the one at 30, so this order comes from sorting and not from insertion. The batch's first is
    // an index into the shared instance list.
    EXPECT_EQ(inst[blended.first].model[3].z, 30) << "farthest first";
    EXPECT_EQ(inst[blended.first + 1].model[3].z, 20);
}

TEST_F(Collector, SmallRoundThingsFarAwayUseCoarseGeometry) {
    // A sphere of diameter 1 covers 62 pixels at 10 in front (720 high, 60 degrees) and 6 at 100.
    scene.add(Mesh::Sphere, {0, 0, 10}, red);
    scene.add(Mesh::Sphere, {0, 0, 100}, red);
    scene.add(Mesh::Box, {0, 0, 100}, red);  // boxes have one geometry
    frame();
    const auto& b = rs->lastPacket().batches;
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(rs->lastPacket().coarse, 1u);
    int coarseSpheres = 0, fineSpheres = 0, coarseBoxes = 0;
    for (const Batch& x : b) {
        // Spheres are counted by instance, so the result does not depend on how they are batched.
        if (x.mesh == Mesh::Sphere) (x.coarse ? coarseSpheres : fineSpheres) += int(x.count);
        if (x.mesh == Mesh::Box) coarseBoxes += x.coarse;
    }
    EXPECT_EQ(fineSpheres, 1);
    EXPECT_EQ(coarseSpheres, 1);
    EXPECT_EQ(coarseBoxes, 0);
    // Zooming in brings the far one back to full detail.
    scene.camera->fieldOfView = 5;
    // At 5 degrees the sphere at 100 covers about 82 pixels, more than the near one did at 60
    // degrees.
    frame();
    EXPECT_EQ(rs->lastPacket().coarse, 0u);
}

TEST_F(Collector, UsesTheFirstTwoEnabledLights) {
    GameObject& off = engine.create("off");
    off.addComponent<Light>().enabled = false;
    GameObject& lamp = engine.create("lamp");
    lamp.transform().setLocalPosition({0, 3, 5});
    auto& point = lamp.addComponent<Light>();
    point.type = LightType::Point;
    point.color = {1, 0.5f, 0, 1};
    point.intensity = 2;
    // A third enabled light, which must not displace the sun or the lamp. The disabled one made
    // earlier must not use up a place either.
    engine.create("third").addComponent<Light>().color = {0, 1, 0, 1};
    frame();
    const RenderPacket& p = rs->lastPacket();
    ASSERT_TRUE(p.lights[0].present);
    ASSERT_TRUE(p.lights[1].present);
    EXPECT_TRUE(p.lights[0].directional);
    EXPECT_NEAR(p.lights[0].direction.y, -std::sin(glm::radians(60.0f)), 1e-5) << "the sun shines down";
    EXPECT_FALSE(p.lights[1].directional);
    EXPECT_EQ(p.lights[1].position, glm::vec3(0, 3, 5));
    // Intensity is already multiplied in: (1, 0.5, 0) * 2.
    EXPECT_EQ(p.lights[1].color, glm::vec3(2, 1, 0));
}

TEST_F(Collector, ShadowsOnlyOnLevelsThatHaveThemAndOnlyForCasters) {
    scene.add(Mesh::Box, {0, -0.5f, 10}, red, {10, 1, 30});           // the ground: its top is the plane
    scene.add(Mesh::Box, {0, 0.5f, 30}, red).castShadows = false;     // asked not to
    scene.add(Mesh::Sphere, {0, 1, 10}, red);
    scene.add(Mesh::Sphere, {1, 1, 10}, red).flatShaded = true;
    scene.add(Mesh::Box, {0, 1, 12}, Material::create("glass", {1, 1, 1, 0.5f}));
    scene.add(Mesh::Sphere, {0, 1, RenderSettings::shadowDistance + 20}, red);  // too far to matter
    frame();
    EXPECT_FALSE(rs->lastPacket().shadows);
    EXPECT_TRUE(rs->lastPacket().shadowBatches.empty());
    // Kept to compare with the same scene at a level with shadows, where each shadow batch adds
    // one draw.
    int withoutShadows = rs->lastDrawCalls();

    QualitySettings::setQualityLevel(2);
    frame();
    ASSERT_TRUE(rs->lastPacket().shadows);
    const auto& sb = rs->lastPacket().shadowBatches;
    // Left out are the ground, the box asked not to cast, the glass and the far sphere. The
    // remaining two spheres need different geometry, one smooth and one faceted, hence two
    // batches.
    ASSERT_EQ(sb.size(), 2u) << "the near smooth and faceted spheres only";
    for (const Batch& b : sb) EXPECT_EQ(b.mesh, Mesh::Sphere);
    EXPECT_EQ(rs->lastDrawCalls(), withoutShadows + 2);
    EXPECT_EQ(rs->lastInstances(), 6) << "shadows are not counted as drawn primitives";

    // A sun near the horizon would stretch shadows across the world: none then.
    scene.sun->transform().setLocalRotation(glm::angleAxis(glm::radians(3.0f), glm::vec3(1, 0, 0)));
    // At 3 degrees a shadow is about 19 times as long as its caster is high.
    frame();
    EXPECT_FALSE(rs->lastPacket().shadows);
}

TEST_F(Collector, MidSizedRoundCastersCastFromTheCoarseGeometry) {
    // A sphere of diameter 1 covers 125 pixels at 5 in front, 62 at 10 and 31 at 20.
    scene.add(Mesh::Box, {0, -0.5f, 10}, red, {10, 1, 30});
    for (float z : {5.0f, 10.0f, 20.0f}) scene.add(Mesh::Sphere, {0, 1, z}, red);
    frame();  // the first picture is drawn without shadows
    QualitySettings::setQualityLevel(2);
    frame();
    ASSERT_TRUE(rs->lastPacket().shadows);
    struct Count {
        int fine = 0, coarse = 0;
    } drawn, cast;
    // Counts spheres only, so the ground box does not disturb the numbers.
    auto tally = [](const std::vector<Batch>& batches, Count& c) {
        for (const Batch& b : batches)
            if (b.mesh == Mesh::Sphere) (b.coarse ? c.coarse : c.fine) += int(b.count);
    };
    tally(rs->lastPacket().batches, drawn);
    tally(rs->lastPacket().shadowBatches, cast);
    EXPECT_EQ(drawn.fine, 2) << "the near and the middle one are drawn in full";
    EXPECT_EQ(drawn.coarse, 1);
    // Casting asks for more pixels than drawing before it uses the fine geometry: the sphere at 62
    // pixels is drawn fine but casts coarse. The one at 125 is fine in both lists and the one at
    // 31 coarse in both.
    EXPECT_EQ(cast.fine, 1) << "only the near one's outline is large enough to show facets";
    EXPECT_EQ(cast.coarse, 2);
}

TEST_F(Collector, NoCameraDrawsNothingButTheInterface) {
    scene.add(Mesh::Box, {0, 0, 10}, red);
    // Without the tag there is no main camera, so the box in view is not gathered.
    scene.camera->gameObject().setTag("Untagged");
    UiDrawList ui;
    ui.quads.push_back({{0, 0}, {10, 10}});
    rs->setUiDrawList(&ui);
    frame();
    EXPECT_EQ(rs->lastInstances(), 0);
    // The single draw is the interface quad, which needs no camera.
    EXPECT_EQ(rs->lastDrawCalls(), 1);
    EXPECT_TRUE(rs->readPixels().empty());
    EXPECT_FALSE(rs->screenshot(::testing::TempDir() + "/headless.png"));
}

TEST_F(Collector, FrameTimesAreMeasuredBetweenPresents) {
    for (int i = 0; i < 5; ++i) frame();
    // Five presents have four intervals between them.
    EXPECT_EQ(rs->framesMeasured(), 4u);
    EXPECT_GE(rs->frameMsP99(), rs->frameMsMedian());
    EXPECT_GE(rs->frameMsMedian(), 0.0);
    rs->resetFrameStats();
    frame();
    // The reset also forgets the last present, so the one frame after it has nothing to be
    // measured from.
    EXPECT_EQ(rs->framesMeasured(), 0u);
}

// A limiter's sleep between frames is in the present-to-present time, never in the frame's cost.
TEST_F(Collector, FrameCostLeavesOutTheWaitBetweenFrames) {
    // Taken before the first sleep, so the time to the first present includes at least those 25
    // ms.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        frame();
    }
    // sleep_for waits at least as long as asked, so each interval between presents is 25 ms or
    // more. The cost must come out lower, which holds as long as gathering this nearly empty scene
    // takes less than 25 ms.
    EXPECT_GE(rs->frameMsMedian(), 25.0);
    EXPECT_LT(rs->frameCostMsMedian(), 25.0);
    EXPECT_GT(rs->frameCostMsMedian(), 0.0);
    EXPECT_GE(rs->firstPresentMs(start), 25.0);
}

}  // namespace
}  // namespace kv
