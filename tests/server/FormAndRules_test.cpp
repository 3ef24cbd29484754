/*
 * Runs tables of good and bad input through the form parser and through the rules for account
 * names and counts. Form::parse gives back either a whole form or nothing, so one bad field
 * refuses the entire body. The account rules work on single values that are already decoded.
 */
#include <gtest/gtest.h>

#include "server/AccountRules.hpp"
#include "server/Form.hpp"

using namespace korvane::server;

TEST(FormTest, DecodesFieldsInOrderAndRefusesWhatTheGameNeverSends) {
    struct Case {
        const char* body;
        bool ok;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // One trailing "&" is tolerated, but an empty field between two others is not. A value may be
    // empty, a name may not.
    const Case cases[] = {
        {"", true, {}},
        {"a=1&b=two", true, {{"a", "1"}, {"b", "two"}}},
        {"name=Ann+Lee&mail=a%40b.c", true, {{"name", "Ann Lee"}, {"mail", "a@b.c"}}},
        {"a=1&", true, {{"a", "1"}}},
        {"a=", true, {{"a", ""}}},
        {"a=%3B%7C", true, {{"a", ";|"}}},
        {"a=1&&b=2", false, {}},
        {"a", false, {}},
        {"=1", false, {}},
        {"a=%4", false, {}},
        {"a=%zz", false, {}},
        {"a=%", false, {}},
        {"a=1&a=2", false, {}},  // which one would count? neither
    };
    for (const auto& c : cases) {
        const auto form = Form::parse(c.body);
        // Stops at the first mismatch in either direction, so the field comparison below runs only
        // for bodies that were meant to parse.
        ASSERT_EQ(form.has_value(), c.ok) << c.body;
        if (form) {
            EXPECT_EQ(form->fields(), c.fields) << c.body;
        }
    }
}

TEST(FormTest, LimitsFieldCountAndValueSizeBeforeDecoding) {
    // Both limits are inclusive: three fields and eight bytes pass, four fields or nine bytes do
    // not.
    const Form::Limits limits{.maxFields = 3, .maxValueBytes = 8};
    EXPECT_TRUE(Form::parse("a=1&b=2&c=3", limits));
    EXPECT_FALSE(Form::parse("a=1&b=2&c=3&d=4", limits));
    EXPECT_TRUE(Form::parse("a=12345678", limits));
    EXPECT_FALSE(Form::parse("a=123456789", limits));
    EXPECT_FALSE(Form::parse("a=" + std::string(10 * 1024, 'x'), limits));
    EXPECT_FALSE(Form::parse("a=%41%41%41%41%41%41%41%41%41", limits));  // nine bytes once decoded
}

TEST(FormTest, EncodingRoundTripsEveryByte) {
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(char(c));
    const auto encoded = Form::encode({{"x", all}, {"y", "Ann Lee&b=1"}});
    // The 256 bytes of x just fit the limit although their escaped form is longer, so the limit
    // has to count decoded bytes.
    const auto form = Form::parse(encoded, {.maxFields = 4, .maxValueBytes = 256});
    ASSERT_TRUE(form);
    EXPECT_EQ(*form->find("x"), all);
    EXPECT_EQ(*form->find("y"), "Ann Lee&b=1");
}

TEST(AccountRulesTest, NamesFitTheListAndTheScreens) {
    struct Case {
        std::string name;
        bool ok;
    };
    // Four to thirteen characters are accepted, counted as characters and not bytes. The rows with
    // a bad character or sequence are long enough otherwise, so length is not what refuses them.
    // The NUL row passes its length explicitly; without it the string would end at "Ann" and fail
    // for being short.
    const Case cases[] = {
        {"Ann", false},
        {"Anna", true},
        {"ThirteenChars", true},
        {"FourteenChars!", false},
        {" sp ", true},                     // spaces are kept as typed
        {"\xc3\xa9t\xc3\xa9s", true},        // "étés": 4 characters in 6 bytes
        {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe5\x90\x8d", true},  // 4 CJK characters
        {std::string(13, 'a') + "\xc3\xa9", false},                  // 14 characters
        {"Ann;x", false},
        {"Ann|x", false},
        {std::string("Ann\0x", 5), false},
        {"Ann\r\nx", false},
        {"Ann\x7fx", false},
        {"Ann\xc2\x85x", false},  // C1 control
        {"Ann\xc3x", false},      // cut sequence
        {"Ann\xc0\xafx", false},  // overlong "/"
        {"Ann\xed\xa0\x80x", false},  // surrogate
        {"x' OR '1'='1", true},   // harmless text once it is a parameter
    };
    for (const auto& c : cases) EXPECT_EQ(acceptableName(c.name), c.ok) << c.name;
}

TEST(AccountRulesTest, CountsAreDecimalAndInRange) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    // The maximum itself is allowed and one more is not. Signs, spaces, exponents and hex prefixes
    // are refused, and the last row, too large even for 64 bits, must be refused rather than
    // wrapped into range.
    const Case cases[] = {{"0", 0},           {"120", 120},        {"2147483647", 2147483647},
                          {"2147483648", {}}, {"-1", {}},          {"+1", {}},
                          {"1e3", {}},        {" 1", {}},          {"1 ", {}},
                          {"", {}},           {"0x10", {}},        {"99999999999999999999999", {}}};
    for (const auto& c : cases) EXPECT_EQ(parseCount(c.text, 2147483647), c.value) << c.text;
}
