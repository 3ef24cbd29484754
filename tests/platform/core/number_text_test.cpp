#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/NumberText.hpp"
#include "tests/support/TempDir.hpp"

namespace {

const struct {
    const char* text;
    bool read;
    double value;  // when read; NAN for a nan
} kCases[] = {
    {"0", true, 0},          {"1.5", true, 1.5},     {"-0.25", true, -0.25},  {".5", true, 0.5},
    {"5.", true, 5},         {"1e3", true, 1000},    {"2.5E-2", true, 0.025}, {"1e+2", true, 100},
    {"007", true, 7},        {"inf", true, INFINITY}, {"-Infinity", true, -INFINITY}, {"nan", true, NAN},
    {"NaN(1_a)", true, NAN},
    // Not numbers, or more than a number: a typo is an error, not the number it starts with.
    {"", false, 0},          {"-", false, 0},        {".", false, 0},         {"+1", false, 0},
    {" 1", false, 0},        {"1 ", false, 0},       {"1,5", false, 0},       {"1.5.2", false, 0},
    {"1e", false, 0},        {"1e+", false, 0},      {"e5", false, 0},        {"0x10", false, 0},
    {"infinit", false, 0},   {"nan(", false, 0},     {"nan(a b)", false, 0},  {"--1", false, 0},
    {"1f", false, 0},        {"12abc", false, 0},
};

TEST(NumberText, ReadsTheWholeTextAsANumberOrRefusesIt) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        float f = 123;
        double d = 123;
        ASSERT_EQ(kv::parseFloat(c.text, f), c.read);
        ASSERT_EQ(kv::parseDouble(c.text, d), c.read);
        if (!c.read) {
            EXPECT_EQ(f, 123) << "a refused text leaves the value alone";
            continue;
        }
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(f) && std::isnan(d));
        } else {
            EXPECT_EQ(f, float(c.value));
            EXPECT_EQ(d, c.value);
        }
    }
}

TEST(NumberText, APastTheRangeValueIsRefusedAndTheClosestIsTaken) {
    float f = 0;
    double d = 0;
    EXPECT_FALSE(kv::parseFloat("1e39", f));
    EXPECT_FALSE(kv::parseFloat("-1e39", f));
    EXPECT_TRUE(kv::parseDouble("1e39", d));
    EXPECT_FALSE(kv::parseDouble("1e400", d));
    EXPECT_FALSE(kv::parseDouble("1e-400", d)) << "a nonzero number that only reaches zero";
    EXPECT_TRUE(kv::parseDouble("0e-400", d));
    EXPECT_EQ(d, 0);
    // Rounded once, to the nearest float: not through a double first.
    ASSERT_TRUE(kv::parseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);
    ASSERT_TRUE(kv::parseFloat("1.00000005960464477539062500000000001", f));
    EXPECT_EQ(f, std::nextafter(1.0f, 2.0f));
    const std::string digits(300, '1');  // longer than the copy kept on the stack
    ASSERT_TRUE(kv::parseDouble(digits + "e-299", d));
    EXPECT_NEAR(d, 1.1111111111111111, 1e-15);
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has float from_chars, both read every case alike, the edges of the
// range too.
TEST(NumberText, AgreesWithFromChars) {
    std::vector<std::string_view> texts = {"1e39", "-1e39", "3.4028235e38", "1e-50", "1e-40", "1.4e-45"};
    for (const auto& c : kCases) texts.push_back(c.text);
    for (std::string_view t : texts) {
        SCOPED_TRACE(std::string("\"") + std::string(t) + "\"");
        float ours = 0, theirs = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), theirs);
        const bool fromChars = ec == std::errc() && end == t.data() + t.size() && !t.empty();
        ASSERT_EQ(kv::parseFloat(t, ours), fromChars);
        if (fromChars && !std::isnan(theirs)) {
            EXPECT_EQ(ours, theirs);
        }
    }
}
#endif

// A locale whose decimal point is a comma, as a phone set to German has; made here, since a
// machine has few locales ready.
TEST(NumberText, TheDecimalPointIsAFullStopInAnyLocale) {
    korvane::testing::TempDir dir("locale");
    const std::string made = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    if (std::system(made.c_str()) != 0) GTEST_SKIP() << "localedef cannot make de_DE here (package locales)";
    ::setenv("LOCPATH", dir.string().c_str(), 1);
    const bool set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    ASSERT_TRUE(set);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    float f = 0;
    double d = 0;
    const bool readPoint = kv::parseFloat("1.5", f) && kv::parseDouble("-2.25e1", d);
    const bool readComma = kv::parseFloat("1,5", f);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_TRUE(readPoint);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -22.5);
    EXPECT_FALSE(readComma);
}

}  // namespace
