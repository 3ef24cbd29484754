/*
 * Checks glyph baking, text measuring, line wrapping, UTF-8 decoding and the quads a label puts in
 * the UI draw list. The font tests share the atlas from FontAtlas::shared() and stop at once when
 * it is not ready, because the later numbers depend on it. Widths are compared with each other or
 * within a tolerance, so they do not hang on exact glyph metrics. The label test has to rebuild
 * the draw list after each change to the component, since it reads the quads of the last build.
 */
#include "UiFixture.hpp"
#include "platform/ui/FontAtlas.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/Utf8.hpp"

using namespace kv;

TEST(Font, AtlasBakesFromTheSystemFont) {
    const FontAtlas& font = FontAtlas::shared();
    ASSERT_TRUE(font.ready()) << "DejaVu Sans must be installed (fonts-dejavu-core)";
    const auto& img = font.image();
    EXPECT_GT(img.width, 0);
    EXPECT_EQ(img.pixels.size(), size_t(img.width) * size_t(img.height));
    size_t inked = 0;
    // Each comparison adds 0 or 1, so this counts pixels that are not blank; more than one in
    // fifty must be.
    for (auto p : img.pixels) inked += p > 0;
    EXPECT_GT(inked, img.pixels.size() / 50) << "glyph coverage was written";
}

TEST(Font, MeasureGrowsWithTextSizeWeightAndLines) {
    const FontAtlas& font = FontAtlas::shared();
    ASSERT_TRUE(font.ready());
    glm::vec2 one = TextLayout::measure(font, "Level", 24, false);
    glm::vec2 two = TextLayout::measure(font, "Level 12", 24, false);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(one.y, 0);
    EXPECT_GT(two.x, one.x);
    // The 2% slack leaves room for rounding: a width of 50 at size 24 may come out as 99 to 101 at
    // size 48.
    EXPECT_NEAR(TextLayout::measure(font, "Level", 48, false).x, one.x * 2, one.x * 0.02f);
    EXPECT_GT(TextLayout::measure(font, "Level", 24, true).x, one.x);
    glm::vec2 lines = TextLayout::measure(font, "Level\n12", 24, false);
    EXPECT_FLOAT_EQ(lines.y, one.y * 2);
    EXPECT_FLOAT_EQ(TextLayout::measure(font, "", 24, false).x, 0);
    EXPECT_GT(TextLayout::measure(font, "\xC3\xA9t\xC3\xA9", 24, false).x, 0) << "Latin-1 from UTF-8";
}

TEST(Font, WrapBreaksAtSpacesWithinTheWidth) {
    const FontAtlas& font = FontAtlas::shared();
    ASSERT_TRUE(font.ready());
    std::string text = "- Upgrade Rade Rodu To level 3";
    float full = TextLayout::lineWidth(font, text, 24, false);
    std::vector<std::string> lines;
    // At 60% of its full width the text cannot fit on one line, while two lines together offer
    // 120%, hence exactly two below.
    TextLayout::forEachLine(font, text, 24, false, full * 0.6f, [&](std::string_view l, float w) {
        lines.emplace_back(l);
        EXPECT_LE(w, full * 0.6f + 0.01f) << l;
    });
    ASSERT_EQ(lines.size(), 2u);
    std::string rejoined = lines[0] + " " + lines[1];
    EXPECT_EQ(rejoined, text) << "broken at a space, which is dropped";
    EXPECT_NE(lines[0].back(), ' ');
    EXPECT_NE(lines[1].front(), ' ');

    lines.clear();
    // There is no space to break at here, so the word is cut between characters, and the joined
    // pieces must give it back with nothing dropped.
    TextLayout::forEachLine(font, "Battery", 24, false, 10, [&](std::string_view l, float) { lines.emplace_back(l); });
    EXPECT_GT(lines.size(), 1u) << "a word wider than the rect is cut";
    std::string joined;
    for (auto& l : lines) joined += l;
    EXPECT_EQ(joined, "Battery");
}

TEST(Utf8, DecodesAndCountsCharacters) {
    EXPECT_EQ(codepointCount("abc"), 3u);
    EXPECT_EQ(codepointCount("\xC3\xA9t\xC3\xA9"), 3u);
    EXPECT_EQ(codepointCount("\xE2\x82\xAC"), 1u);
    size_t i = 0;
    // The three bytes carry 0x2, 0x02 and 0x2C, and 0x2000 + 0x80 + 0x2C is 0x20AC.
    EXPECT_EQ(nextCodepoint("\xE2\x82\xAC", i), 0x20ACu);
    i = 0;
    // 0xE9 would open a three-byte sequence, but "t" cannot continue one, so only one byte is
    // consumed and "t" is left for the next call.
    EXPECT_EQ(nextCodepoint("\xE9t", i), 0xE9u) << "a stray Latin-1 byte reads as itself";
    EXPECT_EQ(i, 1u);
    std::string s = "na\xC3\xAF";
    // Both bytes of the last character must go; dropping one would leave a cut sequence behind.
    popCodepoint(s);
    EXPECT_EQ(s, "na");
}

TEST_F(UiFixture, LabelQuadsSitInsideTheRectByAlignment) {
    GameObject& o = place(nullptr, "Label", {0.5f, 0.5f}, {400, 100});
    auto& t = o.addComponent<Text>("1234 m", 32);
    t.wrap = false;
    struct Case {
        TextAlign align;
        float expectLeft, expectRight;  // which side the glyphs hug (NaN: centred)
    };
    auto bounds = [&] {
        ui->buildDrawList();
        // The box starts inside out, so the first quad sets both corners; with no quads it stays
        // that way and the position checks fail.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& q : ui->drawList().quads) {
            EXPECT_TRUE(q.textured);
            lo = glm::min(lo, q.min);
            hi = glm::max(hi, q.max);
        }
        return std::pair{lo, hi};
    };
    // The rect is x 440..840, y (top-left origin) 310..410.
    t.alignment = TextAlign::TopLeft;
    auto [lo, hi] = bounds();
    EXPECT_NEAR(lo.x, 440, 4);
    EXPECT_NEAR(lo.y, 310, 12);
    t.alignment = TextAlign::BottomRight;
    std::tie(lo, hi) = bounds();
    EXPECT_NEAR(hi.x, 840, 4);
    EXPECT_NEAR(hi.y, 410, 12);
    t.alignment = TextAlign::MiddleCenter;
    std::tie(lo, hi) = bounds();
    EXPECT_NEAR((lo.x + hi.x) / 2, 640, 3);
    EXPECT_NEAR((lo.y + hi.y) / 2, 360, 6);
    // Compares addresses: the draw list must point at the shared atlas image, not at a copy.
    EXPECT_EQ(ui->drawList().atlas, &FontAtlas::shared().image());

    size_t plain = ui->drawList().quads.size();
    t.outline = true;
    t.shadow = true;
    ui->buildDrawList();
    ASSERT_EQ(ui->drawList().quads.size(), plain * 10) << "one shadow and eight outline copies";
    EXPECT_EQ(ui->drawList().quads.back().color, t.color) << "the text itself is drawn last, above its effects";
}

// On a small phone screen the canvas scales everything down; a label must still be readable.
TEST(Font, LabelsNeverDrawUnderFourteenPixels) {
    // The drawn size is fontSize times unit, raised to 14 when below it: 16 * 0.625 is 10 and
    // becomes 14, while 40 * 0.625 is 25 and stays. A unit of 0 is the exception and gives 0, not
    // 14.
    struct Case {
        float fontSize, unit, px;
    } cases[] = {{16, 0.625f, 14}, {20, 0.625f, 14}, {40, 0.625f, 25}, {16, 1.0f, 16}, {30, 1.5f, 45},
                 {16, 0.0f, 0}};  // a panel shrunk to nothing draws no labels
    for (const Case& c : cases) {
        Text t("E", c.fontSize);
        EXPECT_FLOAT_EQ(t.styleAt(c.unit).fontSize, c.px) << c.fontSize << " at " << c.unit;
    }
}
