#include "platform/core/NumberText.hpp"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace kv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool sameLetters(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != lower[i]) return false;
    return true;
}

// "nan", or "nan(" letters, digits and '_' ")" as C's strtod takes it.
bool isNan(std::string_view text) {
    if (text.size() < 3 || !sameLetters(text.substr(0, 3), "nan")) return false;
    text.remove_prefix(3);
    if (text.empty()) return true;
    if (text.front() != '(' || text.back() != ')') return false;
    for (char c : text.substr(1, text.size() - 2))
        if (!isDigit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '_') return false;
    return true;
}

// Digits, an optional '.' with more, at least one digit in all, then an optional exponent with
// at least one digit of its own.
bool isDecimal(std::string_view text) {
    size_t i = 0, digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t first = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == first) return false;
    }
    return i == text.size();
}

// strtod and strtof read the point of the C locale in force; the text is copied with that point
// in place of '.', so a program (or a library it loads) that sets a locale reads the same numbers.
template <class T>
bool convert(std::string_view text, T& out) {
    const char* point = std::localeconv()->decimal_point;
    const size_t pointSize = point && *point ? std::strlen(point) : 1;
    char small[128];
    std::string large;
    char* copy = small;
    if (text.size() * pointSize + 1 > sizeof small) {
        large.resize(text.size() * pointSize + 1);
        copy = large.data();
    }
    char* at = copy;
    for (char c : text) {
        if (c == '.' && point && *point) {
            std::memcpy(at, point, pointSize);
            at += pointSize;
        } else {
            *at++ = c;
        }
    }
    *at = '\0';
    char* end = nullptr;
    errno = 0;
    T value;
    if constexpr (std::is_same_v<T, float>)
        value = std::strtof(copy, &end);
    else
        value = std::strtod(copy, &end);
    if (end != at) return false;
    // Past the largest finite value, or a nonzero number that only reaches zero.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
    out = value;
    return true;
}

template <class T>
bool parse(std::string_view text, T& out) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view rest = negative ? text.substr(1) : text;
    if (sameLetters(rest, "inf") || sameLetters(rest, "infinity")) {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (isNan(rest)) {
        out = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    return isDecimal(rest) && convert(text, out);
}

}  // namespace

bool parseFloat(std::string_view text, float& out) { return parse(text, out); }
bool parseDouble(std::string_view text, double& out) { return parse(text, out); }

}  // namespace kv
