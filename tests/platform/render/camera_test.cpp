/*
 * Checks how a camera maps world points to pixels and depth, how it maps them back, and which
 * camera counts as the main one. The fixture gives each test a 1280 by 720 screen and one tagged
 * camera at the origin, so the centre is (640, 360) unless a test changes the screen. The screen
 * size is static and outlives a test, so the tests that change it put it back before they end.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"

namespace kv {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::width = 1280;
        Screen::height = 720;
        GameObject& o = engine.create("Main Camera");
        o.setTag("MainCamera");
        cam = &o.addComponent<Camera>();
    }
    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, PointStraightAheadIsAtTheCentreWithItsDistance) {
    cam->transform().setLocalPosition({3, 2, -5});
    // The depth is the distance along the view direction: 15 - (-5) = 20.
    glm::vec3 p = cam->worldToScreenPoint({3, 2, 15});
    EXPECT_NEAR(p.x, 640, 1e-3);
    EXPECT_NEAR(p.y, 360, 1e-3);
    EXPECT_NEAR(p.z, 20, 1e-4);
}

TEST_F(CameraTest, AxesFollowTheScreenConvention) {
    // +X world is to the right, +Y up (origin bottom-left), for an unrotated camera.
    glm::vec3 right = cam->worldToScreenPoint({1, 0, 10});
    glm::vec3 up = cam->worldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 640);
    EXPECT_NEAR(right.y, 360, 1e-3);
    EXPECT_GT(up.y, 360);
    EXPECT_NEAR(up.x, 640, 1e-3);
}

TEST_F(CameraTest, EdgeOfTheVerticalFieldOfViewIsTheScreenEdge) {
    struct Case {
        float fov;
    };
    for (Case c : {Case{30}, Case{60}, Case{90}}) {
        cam->fieldOfView = c.fov;
        // At distance 10 the view reaches 10 * tan(fov / 2) above its middle, about 5.77 for 60
        // degrees, so that point must land on the top edge.
        float y = 10.0f * std::tan(glm::radians(c.fov) * 0.5f);
        glm::vec3 top = cam->worldToScreenPoint({0, y, 10});
        EXPECT_NEAR(top.y, 720, 0.05) << "fov " << c.fov;
        // The field of view is vertical, so the half-width is the half-height times the aspect
        // ratio: 5.77 * 1280 / 720 is about 10.26 for 60 degrees.
        float x = y * 1280.0f / 720.0f;
        glm::vec3 side = cam->worldToScreenPoint({x, 0, 10});
        EXPECT_NEAR(side.x, 1280, 0.05) << "fov " << c.fov;
    }
}

TEST_F(CameraTest, WideningTheFieldOfViewPullsAnOffAxisPointTowardsTheCentre) {
    glm::vec3 world(2, 1, 10);
    cam->fieldOfView = 30;
    glm::vec3 narrow = cam->worldToScreenPoint(world);
    cam->fieldOfView = 50;
    glm::vec3 wide = cam->worldToScreenPoint(world);
    // The offset from the centre is x / z * 360 / tan(fov / 2): about 269 pixels at 30 degrees and
    // 154 at 50. Depth does not depend on the lens, so z must stay the same.
    EXPECT_LT(wide.x - 640, narrow.x - 640);
    EXPECT_LT(wide.y - 360, narrow.y - 360);
    EXPECT_GT(wide.x, 640);
    EXPECT_FLOAT_EQ(wide.z, narrow.z);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    cam->transform().setLocalPosition({0, 0, 5});
    EXPECT_NEAR(cam->worldToScreenPoint({0, 0, 0}).z, -5, 1e-4);
    // This point is beside the camera in its own plane. Only z is checked, because perspective
    // divides x and y by the depth, here zero.
    EXPECT_NEAR(cam->worldToScreenPoint({1, 1, 5}).z, 0, 1e-4);
}

TEST_F(CameraTest, RotatedAndParentedCameraLooksAlongItsWorldForward) {
    GameObject& rig = engine.create("rig");
    rig.transform().setLocalPosition({10, 0, 0});
    rig.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // forward -> +X
    cam->gameObject().setParent(&rig, false);
    // With no offset of its own the camera stands where the rig is, at x = 10, so a point at x =
    // 20 is 10 ahead.
    cam->transform().setLocalPosition({0, 0, 0});
    glm::vec3 ahead = cam->worldToScreenPoint({20, 0, 0});
    EXPECT_NEAR(ahead.x, 640, 1e-2);
    EXPECT_NEAR(ahead.y, 360, 1e-2);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    // Looking along +X with +Y up, the camera's right is world -Z.
    EXPECT_GT(cam->worldToScreenPoint({20, 0, -1}).x, 640);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    cam->transform().setLocalPosition({1, 4, -8});
    cam->transform().setLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    cam->fieldOfView = 38;
    for (glm::vec3 w : {glm::vec3(0, 0, 0), glm::vec3(3, -1, 12), glm::vec3(-6, 2, 40)}) {
        // The z of the screen point carries the depth, without which a pixel would stand for a
        // whole ray instead of one world point.
        glm::vec3 s = cam->worldToScreenPoint(w);
        glm::vec3 back = cam->screenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, w), 0, 1e-3) << w.x << " " << w.y << " " << w.z;
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnTheActiveTaggedObject) {
    GameObject& other = engine.create("other");
    other.addComponent<Camera>();
    // The second camera is enabled but its object has no tag, so it is not chosen here, nor does
    // it step in below when the tagged one is switched off.
    EXPECT_EQ(Camera::main(), cam);
    cam->enabled = false;
    EXPECT_EQ(Camera::main(), nullptr);
    cam->enabled = true;
    cam->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenSizeChangesThePixelScale) {
    Screen::width = 320;
    Screen::height = 240;
    glm::vec3 p = cam->worldToScreenPoint({0, 0, 3});
    EXPECT_NEAR(p.x, 160, 1e-3);
    EXPECT_NEAR(p.y, 120, 1e-3);
    Screen::width = 1280;
    Screen::height = 720;
}

// The camera keeps its view and projection between questions: every change it depends on must
// show in the next answer, exactly as a camera asked for the first time would give it.
TEST_F(CameraTest, EveryChangeShowsInTheNextAnswerAsInAFreshCamera) {
    GameObject& rig = engine.create("rig");
    cam->gameObject().setParent(&rig, false);
    const glm::vec3 world(2, 1, 30);
    // Asks the kept camera first, then builds a new one under the same parent with the same local
    // pose and lens. Both do the same arithmetic on the same inputs, so the results are compared
    // exactly, without a tolerance. The new camera is destroyed again so that the next call starts
    // with another that has answered nothing yet.
    auto sameAsFresh = [&](const char* change) {
        const glm::vec3 kept = cam->worldToScreenPoint(world);
        GameObject& o = engine.create("fresh", &rig);
        o.transform().setLocalPosition(cam->transform().localPosition());
        o.transform().setLocalRotation(cam->transform().localRotation());
        Camera& fresh = o.addComponent<Camera>();
        fresh.fieldOfView = cam->fieldOfView;
        fresh.nearClip = cam->nearClip;
        fresh.farClip = cam->farClip;
        const glm::vec3 first = fresh.worldToScreenPoint(world);
        EXPECT_EQ(kept, first) << change;
        EXPECT_EQ(cam->viewMatrix(), fresh.viewMatrix()) << change;
        EXPECT_EQ(cam->projectionMatrix(), fresh.projectionMatrix()) << change;
        engine.destroyImmediate(o);
    };
    // This first call also makes the kept camera answer once, so each later step tests whether an
    // earlier result is given up after a change.
    sameAsFresh("as built");
    cam->transform().setLocalPosition({0, 3, -6});
    sameAsFresh("moved");
    cam->transform().setLocalRotation(glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0)));
    sameAsFresh("turned");
    // Only the rig changes here, and the camera's local values stay as they were. The camera is
    // now at z = 34, past the test point at 30, so the match must also hold for a point behind it.
    rig.transform().setLocalPosition({1, 0, 40});
    sameAsFresh("its parent moved");
    cam->fieldOfView = 45;
    sameAsFresh("a narrower lens");
    cam->nearClip = 1;
    cam->farClip = 200;
    sameAsFresh("new clip planes");
    // The aspect ratio goes from about 1.78 to 1.67, which alters the projection although nothing
    // on the camera itself was set.
    Screen::width = 800;
    Screen::height = 480;
    sameAsFresh("another screen shape");
    Screen::width = 1280;
    Screen::height = 720;
}

}  // namespace
}  // namespace kv
