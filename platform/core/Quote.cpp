/*
 * Makes outside text fit for a one-line message. quoteForMessage walks the text one UTF-8 sequence
 * at a time and asks utf8SequenceLength whether a whole character starts there; characters are
 * copied or escaped, and a malformed byte is written as hex by itself.
 */
#include "platform/core/Quote.hpp"

#include <fmt/format.h>

namespace kv {

size_t utf8SequenceLength(std::string_view s) {
    // Past the end this reads 0, which no continuation range accepts, so a sequence cut short
    // fails without separate bounds checks.
    const auto byte = [&](size_t i) { return i < s.size() ? unsigned((unsigned char)s[i]) : 0u; };
    const auto tail = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xbf) {
        return byte(i) >= lo && byte(i) <= hi;
    };
    const unsigned c = byte(0);
    if (s.empty()) return 0;
    if (c < 0x80) return 1;
    if (c >= 0xc2 && c <= 0xdf) return tail(1) ? 2 : 0;
    if (c >= 0xe0 && c <= 0xef) {
        // After e0 a low second byte would be overlong, and after ed a high one would be a
        // surrogate: e2 82 ac gives 3, ed a0 80 gives 0.
        const unsigned lo = c == 0xe0 ? 0xa0 : 0x80, hi = c == 0xed ? 0x9f : 0xbf;
        return tail(1, lo, hi) && tail(2) ? 3 : 0;
    }
    if (c >= 0xf0 && c <= 0xf4) {
        const unsigned lo = c == 0xf0 ? 0x90 : 0x80, hi = c == 0xf4 ? 0x8f : 0xbf;
        return tail(1, lo, hi) && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

std::string quoteForMessage(std::string_view text, size_t maxBytes) {
    std::string out = "\"";
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = utf8SequenceLength(text.substr(i));
        // The limit counts input bytes, not escaped output, and never splits a character: with 48
        // allowed, a three-byte one at offset 46 is left out.
        if (i + std::max<size_t>(n, 1) > maxBytes) break;
        const unsigned char c = text[i];
        if (n == 0) {
            out += fmt::format("\\x{:02x}", c);
            ++i;
            continue;
        }
        // C1 controls (U+0080 to U+009F) steer some terminals just as C0 ones do.
        const bool c1 = n == 2 && c == 0xc2 && (unsigned char)text[i + 1] < 0xa0;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) out += fmt::format("\\x{:02x}", c);
                else if (c1) out += fmt::format("\\u{:04x}", (unsigned char)text[i + 1]);
                else out.append(text.substr(i, n));
        }
        i += n;
    }
    out += '"';
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace kv
