/*
 * Checks the mapping between key names and Key values both ways: a table of accepted and rejected
 * spellings, then a round trip through the name of each key.
 */
#include <gtest/gtest.h>

#include "platform/input/Key.hpp"

using namespace kv;

// Letter case does not matter and some keys have aliases, such as Esc and Escape. Near misses like
// "F13" or "Spacebar" must give None, not the closest key.
TEST(Keys, NamesFromTheCommandLine) {
    struct Case {
        const char* name;
        Key key;
    } cases[] = {
        {"W", Key::W},           {"w", Key::W},          {"A", Key::A},           {"Z", Key::Z},
        {"Space", Key::Space},   {"SPACE", Key::Space},  {"Escape", Key::Escape}, {"Esc", Key::Escape},
        {"Return", Key::Return}, {"Enter", Key::Return}, {"Up", Key::Up},         {"UpArrow", Key::Up},
        {"Left", Key::Left},     {"0", Key::Num0},       {"7", Key::Num7},        {"Alpha9", Key::Num9},
        {"F1", Key::F1},         {"F12", Key::F12},      {"Backspace", Key::Backspace},
        {"", Key::None},         {"Q W", Key::None},     {"Alpha", Key::None},    {"F13", Key::None},
        {"Spacebar", Key::None},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << '"' << c.name << '"';
}

TEST(Keys, EveryKeyNameReadsBackAsThatKey) {
    // Starts at 1 because None has an empty name, which the assertion inside the loop would
    // reject.
    for (int i = 1; i < kKeyCount; ++i) {
        Key k = Key(i);
        ASSERT_FALSE(keyName(k).empty()) << i;
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
    EXPECT_EQ(keyName(Key::None), "");
}
