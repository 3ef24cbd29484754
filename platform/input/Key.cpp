/*
 * Translates between Key values and their names in both directions. keyFromName() tries the
 * canonical table first and the aliases only after it, while keyName() reads the table by index
 * and so never returns an alias.
 */
#include "platform/input/Key.hpp"

#include <array>
#include <cctype>

namespace kv {

namespace {

// Indexed by the Key value, so the order must match the enum exactly. A missing name would still
// compile, shifting those after it and leaving an empty string at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Escape", "Return", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket",
    "Backslash", "Backquote",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

struct Alias {
    std::string_view name;
    Key key;
};
constexpr Alias kAliases[] = {
    {"Enter", Key::Return},        {"Esc", Key::Escape},          {"UpArrow", Key::Up},
    {"DownArrow", Key::Down},      {"LeftArrow", Key::Left},      {"RightArrow", Key::Right},
    {"Ctrl", Key::LeftControl},    {"Shift", Key::LeftShift},     {"Alt", Key::LeftAlt},
    {"LeftCtrl", Key::LeftControl}, {"RightCtrl", Key::RightControl}, {"Del", Key::Delete},
};

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower() needs a value that fits unsigned char, and a plain char may be negative for
    // non-ASCII bytes.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

Key keyFromName(std::string_view name) {
    if (name.empty()) return Key::None;
    // "Alpha7" is how digit keys are often spelt in key binding tables.
    if (name.size() == 6 && equalNoCase(name.substr(0, 5), "alpha")) name = name.substr(5);
    // Starts at 1 to skip None. "Alpha7" arrives here as "7" and matches Num7.
    for (int i = 1; i < kKeyCount; ++i)
        if (equalNoCase(name, kNames[size_t(i)])) return Key(i);
    for (const auto& a : kAliases)
        if (equalNoCase(name, a.name)) return a.key;
    return Key::None;
}

std::string_view keyName(Key key) {
    int i = int(key);
    // None and Count both fall outside this range and give an empty view.
    return i > 0 && i < kKeyCount ? kNames[size_t(i)] : std::string_view();
}

}  // namespace kv
