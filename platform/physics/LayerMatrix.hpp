#pragma once
#include <cstdint>

namespace kv {

// Which pairs of the 32 object layers pass through each other. Symmetric; layers outside 0..31
// meet everything.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    void setIgnore(int a, int b, bool ignore);
    bool ignores(int a, int b) const;
    void clear();

private:
    static bool valid(int layer) { return layer >= 0 && layer < kLayers; }
    uint32_t rows_[kLayers] = {};
};

}  // namespace kv
