#pragma once
#include <string_view>

namespace kv {

// A decimal number that is the whole of `text`, read as std::from_chars reads one: an optional
// '-', digits with an optional '.' fraction and an optional exponent, or "inf", "infinity",
// "nan" in any case; no leading '+', space or hexadecimal. The point is '.' whatever the C
// locale says, and a value past the type's range is refused (from_chars's out-of-range). Here
// because the standard libraries of some phone toolchains do not offer from_chars for floating
// point. Allocates nothing for a number under 128 characters: the pilot's aim is read every frame.
bool parseFloat(std::string_view text, float& out);
bool parseDouble(std::string_view text, double& out);

}  // namespace kv
