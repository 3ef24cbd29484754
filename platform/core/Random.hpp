#pragma once
#include <cstdint>

namespace kv {

// A seedable xorshift128+ stream; its output is the same on every platform, unlike std distributions.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { this->seed(seed); }
    void seed(uint64_t s);
    // [a, b): excludes b, and yields a when b equals a.
    int range(int a, int b);
    // [a, b]: both ends included.
    float range(float a, float b);
    float value();  // [0, 1]
    uint32_t next();

private:
    uint64_t state_[2];
};

// One seedable generator per run, so a seed and a list of presses replay a run exactly.
class Random {
public:
    static void seed(uint64_t s);  // seeds the decorations' stream too
    static int range(int a, int b) { return run().range(a, b); }
    static float range(float a, float b) { return run().range(a, b); }
    static float value() { return run().value(); }
    static uint32_t next() { return run().next(); }

    // What only decorates (dust, bursts, shakes, sound pitches) draws from here: how often it
    // draws follows the quality level and the frame time, and must never change the run.
    static RandomStream& decoration();

private:
    static RandomStream& run();
};

}  // namespace kv
