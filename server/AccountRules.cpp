/*
 * Checks account text with pure functions that share no state and report bad input through their
 * return value. The name check first runs the strict UTF-8 decoder for a character count, then
 * scans the raw bytes for forbidden ones. The number and secret checks work on ASCII bytes alone.
 */
#include "server/AccountRules.hpp"

#include <charconv>
#include <cstdint>

namespace korvane::server {

size_t utf8Length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            len = 1, cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        } else {
            return SIZE_MAX;
        }
        // A sequence cut off by the end of the text is invalid; this also keeps the loop below
        // from reading past it.
        if (i + len > s.size()) return SIZE_MAX;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return SIZE_MAX;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // The minimum is indexed by sequence length: C0 80 decodes to 0 with length 2, below 0x80,
        // so it is refused.
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return SIZE_MAX;
        i += len;
        ++count;
    }
    return count;
}

bool acceptableName(std::string_view name) {
    const size_t n = utf8Length(name);
    if (n == SIZE_MAX || n < 4 || n > 13) return false;
    // Bytes of multi-byte characters are all 0x80 or above, so these ASCII tests cannot match
    // inside one.
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == ';' || c == '|') return false;
    // C1 controls (U+0080 to U+009F) are two bytes: C2 80 to C2 9F.
    for (size_t i = 0; i + 1 < name.size(); ++i)
        if (static_cast<unsigned char>(name[i]) == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0)
            return false;
    return true;
}

std::optional<int64_t> parseCount(std::string_view text, int64_t max) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    int64_t value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports overflow in ec and stops at the first non-digit, so "12a" leaves p short
    // of the end. "-0" parses to 0 and needs the explicit sign test.
    if (ec != std::errc() || p != text.data() + text.size() || value < 0 || value > max || text[0] == '-')
        return std::nullopt;
    return value;
}

bool acceptableSecret(std::string_view secret) {
    if (secret.size() < 16 || secret.size() > 128) return false;
    for (const char c : secret)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

}  // namespace korvane::server
