#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "game/common/ShortText.hpp"
#include "platform/core/Random.hpp"

namespace korvane {
namespace {

std::string tenths(float v) { return std::string(ShortText().tenths(v).view()); }

// The run's labels must read exactly as the formatting library wrote them before: a replay's
// dump and every test that reads a label compare these characters.
TEST(HudText, TenthsReadAsTheFormattingLibraryWritesThem) {
    const float cases[] = {0.0f,    -0.0f,   0.05f,  0.25f,   0.35f,  0.75f,  2.25f,   -0.04f, -0.05f, -0.25f,
                           9.95f,   99.95f,  1e-30f, -1e-30f, 123.4f, 1e10f,  -1e10f,  3e15f,  1e20f,  -7.45f,
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()};
    for (float v : cases) EXPECT_EQ(tenths(v), fmt::format("{:.1f}", v)) << v;

    // Every tie and near-tie a distance meets: twentieths of the gap over the whole track.
    kv::RandomStream r(7);
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(-50.0f, 600.0f) / 20.0f;
        ASSERT_EQ(tenths(v), fmt::format("{:.1f}", v)) << v;
        const float tie = float(r.range(-2000, 2000)) / 20.0f;  // k.x5 and k.x0
        ASSERT_EQ(tenths(tie), fmt::format("{:.1f}", tie)) << tie;
    }
}

TEST(HudText, WholeNumbersPrefixesAndTheLabelWrittenOnlyWhenItChanges) {
    EXPECT_EQ(ShortText().add("LV. ").whole(25).view(), "LV. 25");
    EXPECT_EQ(ShortText().whole(-3).add("m").view(), "-3m");
    EXPECT_EQ(ShortText().whole(std::numeric_limits<long>::min()).view(), fmt::format("{}", std::numeric_limits<long>::min()));

    kv::Text label;
    showText(&label, "7538m");
    EXPECT_EQ(label.text, "7538m");
    const char* storage = label.text.data();
    showText(&label, "7538m");
    EXPECT_EQ(label.text.data(), storage) << "an unchanged text is left as it is";
    label.text = "something else";  // another script wrote the label
    showText(&label, "7538m");
    EXPECT_EQ(label.text, "7538m");
    showText(static_cast<kv::Text*>(nullptr), "no label");  // an unwired label is tolerated
}

}  // namespace
}  // namespace korvane
