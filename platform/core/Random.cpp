#include "platform/core/Random.hpp"

namespace kv {
namespace {
uint64_t g_state[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::seed(uint64_t s) {
    g_state[0] = splitmix(s);
    g_state[1] = splitmix(s);
}

uint32_t Random::next() {
    // xorshift128+: fast, and its output is the same on every platform, unlike std distributions.
    uint64_t s1 = g_state[0];
    const uint64_t s0 = g_state[1];
    g_state[0] = s0;
    s1 ^= s1 << 23;
    g_state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return uint32_t((g_state[1] + s0) >> 32);
}

int Random::range(int a, int b) {
    if (a == b) return a;
    if (b < a) return b + 1 + int(next() % uint32_t(a - b));
    return a + int(next() % uint32_t(b - a));
}

float Random::value() { return float(next() >> 8) / float((1u << 24) - 1); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

}  // namespace kv
