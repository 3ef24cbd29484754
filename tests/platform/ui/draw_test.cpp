/*
 * Checks the quads the interface hands to the renderer: their order, their size after a partial
 * fill, and their tint. Images get distinct colours, so a list of colours shows which objects were
 * drawn and when. Tests that need input run a frame, while the others call buildDrawList()
 * directly; the list has to be rebuilt after a change before its quads are read again.
 */
#include "UiFixture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

using namespace kv;

namespace {
const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

std::vector<glm::vec4> colours(const UiDrawList& list) {
    std::vector<glm::vec4> out;
    for (const auto& q : list.quads) out.push_back(q.color);
    return out;
}
}  // namespace

TEST_F(UiFixture, DrawOrderFollowsSiblingOrderAndSkipsInactive) {
    GameObject& a = place(nullptr, "A", {0.5f, 0.5f}, {300, 300});
    a.addComponent<Image>().color = kRed;
    GameObject& a1 = place(&a, "A1", {0.5f, 0.5f}, {100, 100});
    a1.addComponent<Image>().color = kGreen;
    GameObject& a2 = place(&a, "A2", {0.5f, 0.5f}, {50, 50});
    a2.addComponent<Image>().color = kBlue;
    GameObject& b = place(nullptr, "B", {0.2f, 0.2f}, {100, 100});
    b.addComponent<Image>().color = kWhite;
    GameObject& hiddenParent = place(nullptr, "Hidden", {0.5f, 0.5f}, {10, 10});
    place(&hiddenParent, "UnderHidden", {0.5f, 0.5f}, {10, 10}).addComponent<Image>().color = kGrey;
    // UnderHidden is still active itself; its inactive parent is what keeps it out of the list.
    hiddenParent.setActive(false);

    frame();
    // A parent comes before its children, and a whole subtree before the next sibling: A, A1, A2,
    // then B.
    EXPECT_EQ(colours(ui->drawList()), (std::vector<glm::vec4>{kRed, kGreen, kBlue, kWhite}));

    a2.setSiblingIndex(0);
    a1.setActive(false);
    frame();
    EXPECT_EQ(colours(ui->drawList()), (std::vector<glm::vec4>{kRed, kBlue, kWhite}));

    // A canvas with a higher sort order draws on top even if made first; quads are top-left.
    GameObject& front = engine.create("Front");
    front.addComponent<Canvas>().sortOrder = 5;
    canvas->getComponent<Canvas>()->sortOrder = 1;
    GameObject& overlay = engine.create("Overlay", &front);
    // Layout has y growing upwards, so anchor and pivot (0, 1) are the top left corner. In the
    // quads that corner is (0, 0).
    overlay.addComponent<UiRect>().place({0, 1}, {100, 50});
    overlay.getComponent<UiRect>()->pivot = {0, 1};
    overlay.addComponent<Image>().color = kGrey;
    frame();
    ASSERT_EQ(ui->drawList().quads.size(), 4u);
    const UiQuad& top = ui->drawList().quads.back();
    EXPECT_EQ(top.color, kGrey);
    EXPECT_EQ(top.min, glm::vec2(0, 0));
    EXPECT_EQ(top.max, glm::vec2(100, 50));
}

TEST_F(UiFixture, ImageFillCutsTheQuadAndStaysWithinRange) {
    GameObject& bar = place(nullptr, "Health", {0.5f, 0.5f}, {200, 20});
    auto& img = bar.addComponent<Image>();
    // The bar spans x 540..740; a quarter of its 200 px is 50, so the quad ends at 590.
    img.fillAmount = 0.25f;
    ui->buildDrawList();
    ASSERT_EQ(ui->drawList().quads.size(), 1u);
    EXPECT_FLOAT_EQ(ui->drawList().quads[0].min.x, 540);
    EXPECT_FLOAT_EQ(ui->drawList().quads[0].max.x, 590);

    img.fillMethod = FillMethod::Vertical;
    img.fillFromEnd = true;
    ui->buildDrawList();
    EXPECT_FLOAT_EQ(ui->drawList().quads[0].min.y, 350) << "top quarter of y 350..370 (top-left origin)";
    EXPECT_FLOAT_EQ(ui->drawList().quads[0].max.y, 355);

    // Lowered past empty in steps, as traps wear the bar down.
    img.fillAmount = 0.3f;
    // The value is clamped at each write: 0.3 falls to about 0.1, then stops at 0 instead of -0.1.
    // Adding 5 likewise stops at 1.
    img.fillAmount -= 0.2f;
    img.fillAmount -= 0.2f;
    EXPECT_EQ(float(img.fillAmount), 0.0f);
    img.fillAmount += 5;
    EXPECT_EQ(float(img.fillAmount), 1.0f);
    img.fillAmount = 0;
    // An empty fill gives no quad at all, not one of zero width.
    ui->buildDrawList();
    EXPECT_TRUE(ui->drawList().quads.empty());
}

TEST_F(UiFixture, DisabledAndPressedButtonsTintTheirImage) {
    GameObject& o = place(nullptr, "Button", {0.5f, 0.5f}, {100, 100});
    o.addComponent<Image>().color = kWhite;
    auto& b = o.addComponent<Button>();
    b.interactable = false;
    ui->buildDrawList();
    EXPECT_EQ(ui->drawList().quads[0].color, b.disabledColor);
    b.interactable = true;
    input->pointerDown({640, 360});
    frame();
    EXPECT_EQ(ui->drawList().quads[0].color, b.pressedColor);
    // The pointer is still down here; being off the button is enough to drop the pressed tint.
    input->setPointer({10, 10});  // held, but moved off it
    frame();
    EXPECT_EQ(ui->drawList().quads[0].color, b.normalColor);
}
