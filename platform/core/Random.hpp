#pragma once
#include <cstdint>

namespace kv {

// One seedable generator per run, so a seed and a list of presses replay a run exactly.
class Random {
public:
    static void seed(uint64_t s);
    // [a, b): excludes b, and yields a when b equals a.
    static int range(int a, int b);
    // [a, b]: both ends included.
    static float range(float a, float b);
    static float value();  // [0, 1]
    static uint32_t next();
};

}  // namespace kv
