#pragma once
#include <cstddef>
#include <string_view>

#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// A short label text built on the stack, for the labels the run refreshes every frame (the
// distance, the Battery, the level, a sword's or a giant's distance): the formatting library's
// parse and a new string each frame cost more than the rest of those scripts put together.
// It writes the same characters as "{}" of a whole number and "{:.1f}" of a float.
class ShortText {
public:
    ShortText& add(std::string_view s);
    ShortText& whole(long v);
    ShortText& tenths(float v);  // one decimal, the exact value rounded half to even

    std::string_view view() const { return {buf_, size_}; }

private:
    static constexpr size_t kCapacity = 64;  // longer texts are cut; none of the run's comes close
    char buf_[kCapacity];
    size_t size_ = 0;
};

// Writes the label only when it reads differently, so an unchanged text costs a compare.
inline void showText(kv::Text* label, std::string_view now) {
    if (label && label->text != now) label->text.assign(now);
}
inline void showText(const kv::Ref<kv::Text>& label, std::string_view now) { showText(label.get(), now); }

}  // namespace korvane
