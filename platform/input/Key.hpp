#pragma once
#include <cstdint>
#include <string_view>

namespace kv {

// Keys by what is printed on them (layout-aware), so "W" is W on any keyboard layout.
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Return, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, Backquote,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

inline constexpr int kKeyCount = int(Key::Count);

// Names as the command line writes them ("W", "Space", "Escape", "Return", "Up", "7", "F1").
// Case does not matter; a few common aliases ("Enter", "Esc", "UpArrow", "Alpha7") are accepted.
// Unknown names give Key::None.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);  // the canonical name; "" for None

}  // namespace kv
