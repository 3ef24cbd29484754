#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 when its first byte does not
// begin one (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t utf8SequenceLength(std::string_view s);

// Outside text (a command-line value, a path) ready to put in a one-line message: in double
// quotes, with quotes, backslashes, control characters and bytes that are not UTF-8 escaped, and
// cut after `maxBytes` bytes of the original with "..." so a huge value cannot flood the terminal.
std::string quoteForMessage(std::string_view text, size_t maxBytes = 48);

}  // namespace kv
