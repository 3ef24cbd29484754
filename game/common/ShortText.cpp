#include "game/common/ShortText.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace korvane {

ShortText& ShortText::add(std::string_view s) {
    const size_t n = std::min(s.size(), kCapacity - size_);
    std::copy_n(s.data(), n, buf_ + size_);
    size_ += n;
    return *this;
}

ShortText& ShortText::whole(long v) {
    const auto r = std::to_chars(buf_ + size_, buf_ + kCapacity, v);
    if (r.ec == std::errc()) size_ = size_t(r.ptr - buf_);
    return *this;
}

ShortText& ShortText::tenths(float v) {
    // A float times ten is exact in a double, so rounding it to a whole number under the default
    // rounding (half to even) rounds the float's exact value as the formatting library does.
    const double x = double(v) * 10.0;
    if (!std::isfinite(x) || std::fabs(x) >= 1e15) {
        fmt::memory_buffer out;
        fmt::format_to(std::back_inserter(out), "{:.1f}", v);
        return add({out.data(), out.size()});
    }
    const long n = long(std::nearbyint(std::fabs(x)));
    if (std::signbit(v)) add("-");  // "-0.0" too, as the library writes it
    whole(n / 10);
    const char last[2] = {'.', char('0' + n % 10)};
    return add({last, 2});
}

}  // namespace korvane
