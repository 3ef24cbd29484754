/*
 * Checks how anchors, pivots, canvas scale, transforms and a camera turn into screen rectangles.
 * No test here runs a frame: each changes the screen size or a transform and reads the rect
 * straight away, so the result must follow the current state. Expected rects are min and max
 * corners in pixels, y upward.
 */
#include <cmath>

#include "UiFixture.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/WorldAnchor.hpp"
#include "platform/render/Camera.hpp"

using namespace kv;

TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        glm::vec2 screen;
        float match, expected;
    } cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{2560, 1440}, 0.5f, 2.0f},
        {{800, 480}, 0.0f, 0.625f},
        {{800, 480}, 1.0f, 480.0f / 720.0f},
        {{800, 480}, 0.5f, std::sqrt(0.625f * 480.0f / 720.0f)},
        {{1280, 1440}, 0.5f, std::sqrt(2.0f)},  // a tall screen: between the two ratios
    };
    // Blending logarithms amounts to widthRatio^(1 - match) * heightRatio^match. For 1280x1440 the
    // ratios are 1 and 2, giving about 1.414 where a plain average would give 1.5.
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::scaleFactorFor(c.screen, {1280, 720}, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiFixture, RectsAtReferenceAndAtASmallerScreen) {
    GameObject& centred = place(nullptr, "Centred", {0.5f, 0.5f}, {200, 100});
    GameObject& corner = place(nullptr, "Corner", {1, 1}, {100, 50}, {-20, -20});
    // The anchor (1280, 720) moved by -20 is (1260, 700). This pivot makes that point the top
    // right corner, so the rect reaches back 100 by 50 to (1160, 650).
    corner.getComponent<UiRect>()->pivot = {1, 1};
    GameObject& stretched = engine.create("Stretched", canvas);
    stretched.addComponent<UiRect>().stretch({10, 10}, {10, 10});

    expectRect(centred.getComponent<UiRect>()->screenRect(), {540, 310}, {740, 410});
    expectRect(corner.getComponent<UiRect>()->screenRect(), {1160, 650}, {1260, 700});
    expectRect(stretched.getComponent<UiRect>()->screenRect(), {10, 10}, {1270, 710});

    Screen::width = 800;
    Screen::height = 480;
    // About 0.645. Anchors follow the new screen edges while sizes and offsets shrink by k, so the
    // corner's far side sits (20 + 100) * k from the right edge.
    float k = std::sqrt(0.625f * 480.0f / 720.0f);
    glm::vec2 half = glm::vec2(100, 50) * k;
    expectRect(centred.getComponent<UiRect>()->screenRect(), glm::vec2(400, 240) - half, glm::vec2(400, 240) + half);
    expectRect(corner.getComponent<UiRect>()->screenRect(), glm::vec2(800, 480) - glm::vec2(120, 70) * k,
               glm::vec2(800, 480) - glm::vec2(20, 20) * k);
    expectRect(stretched.getComponent<UiRect>()->screenRect(), glm::vec2(10 * k), glm::vec2(800, 480) - 10 * k);
}

TEST_F(UiFixture, ChildrenFollowParentsAndTheTransformMovesAndScales) {
    GameObject& panel = place(nullptr, "Panel", {0.5f, 0.5f}, {400, 200});
    GameObject& topBar = engine.create("Bar", &panel);
    auto& bar = topBar.addComponent<UiRect>();
    // The anchors span the parent's top edge, so a sizeDelta.x of 0 means full width, and the
    // pivot hangs the 40 units down from 460 to 420.
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, 40};
    GameObject& bare = engine.create("NoRect", &panel);  // fills its parent

    expectRect(bar.screenRect(), {440, 420}, {840, 460});
    UiFrame f;
    ASSERT_TRUE(UiLayout::frameOf(bare, f));
    expectRect(f.screen(), {440, 260}, {840, 460});

    // What code that stacks notices does: move through the transform.
    panel.transform().setLocalPosition({0, -70, 0});
    expectRect(bar.screenRect(), {440, 350}, {840, 390});
    // A pop-in animation scales the panel about its pivot, contents and all.
    panel.transform().setLocalPosition(glm::vec3(0));
    panel.transform().setLocalScale(glm::vec3(0.5f));
    // The panel shrinks around (640, 360) to y 310..410, so the bar is 20 px high under 410.
    expectRect(bar.screenRect(), {540, 390}, {740, 410});

    GameObject& loose = engine.create("NotUnderACanvas");
    // With no canvas above it, a rect comes out empty.
    EXPECT_EQ(loose.addComponent<UiRect>().screenRect().size(), glm::vec2(0));
}

TEST_F(UiFixture, WorldAnchoredLabelSitsOnItsProjectedPoint) {
    GameObject& cam = engine.create("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    GameObject& bubble = engine.create("Bubble");
    // Straight ahead of the camera, the point projects to the screen centre whatever the field of
    // view, and the 80 by 40 label is centred there. No canvas parent is needed here.
    bubble.transform().setLocalPosition({0, 0, 10});
    bubble.addComponent<WorldAnchor>();
    bubble.addComponent<UiRect>().sizeDelta = {80, 40};

    UiFrame f;
    ASSERT_TRUE(UiLayout::frameOf(bubble, f));
    expectRect(f.screen(), {600, 340}, {680, 380});

    bubble.transform().setLocalPosition({0, 0, -10});
    EXPECT_FALSE(UiLayout::frameOf(bubble, f)) << "behind the camera";
}
