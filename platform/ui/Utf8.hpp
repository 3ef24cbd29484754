#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// Reads the code point at s[i] and moves i past it. A byte that does not start a valid
// sequence reads as itself (Latin-1), so text from a stray 8-bit source still shows.
inline uint32_t nextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>(s[k])); };
    uint32_t c = byte(i);
    int extra = 0;
    if (c >= 0xC2 && c < 0xE0) extra = 1;
    else if (c >= 0xE0 && c < 0xF0) extra = 2;
    else if (c >= 0xF0 && c < 0xF5) extra = 3;
    if (extra > 0 && i + size_t(extra) < s.size()) {
        uint32_t cp = c & (0x3Fu >> extra);
        bool ok = true;
        for (size_t k = 1; k <= size_t(extra); ++k) {
            uint32_t b = byte(i + k);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (ok) {
            i += size_t(extra) + 1;
            return cp;
        }
    }
    ++i;
    return c;
}

// Number of code points, as a person counts the letters of a name.
inline size_t codepointCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) nextCodepoint(s, i);
    return n;
}

// Byte length of the first `count` code points.
inline size_t codepointPrefix(std::string_view s, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < s.size(); ++n) nextCodepoint(s, i);
    return i;
}

// Drops the last code point (what a backspace does).
inline void popCodepoint(std::string& s) {
    size_t i = 0, last = 0;
    while (i < s.size()) {
        last = i;
        nextCodepoint(s, i);
    }
    s.resize(last);
}

}  // namespace kv
