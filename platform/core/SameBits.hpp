#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace kv {

namespace detail {
template <class Word>
Word wordAt(const unsigned char* p, size_t at) {
    Word w;
    std::memcpy(&w, p + at, sizeof w);
    return w;
}
template <size_t Size, size_t... I>
bool sameBytes(const unsigned char* x, const unsigned char* y, std::index_sequence<I...>) {
    uint64_t diff = ((wordAt<uint64_t>(x, I * 8) ^ wordAt<uint64_t>(y, I * 8)) | ... | 0);
    if constexpr (Size % 8 != 0) diff |= wordAt<uint32_t>(x, Size - 4) ^ wordAt<uint32_t>(y, Size - 4);
    return diff == 0;
}
}  // namespace detail

// Whether two values hold the same bytes, for the caches that keep what they made while their
// inputs stay as they were. Bits, not values: the same bits give the same result, and -0 or NaN
// compare unhelpfully. Unrolled word loads, where memcmp would be a library call on paths that
// compare every object every frame.
template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
    return detail::sameBytes<sizeof(T)>(reinterpret_cast<const unsigned char*>(&a),
                                        reinterpret_cast<const unsigned char*>(&b),
                                        std::make_index_sequence<sizeof(T) / 8>{});
}

}  // namespace kv
