/*
 * Runs two separate xorshift128+ streams, one for the run and one for decoration, which
 * Random::seed restarts together from one number. splitmix spreads a seed over the two state
 * words, and the ranges and value() are built on next().
 */
#include "platform/core/Random.hpp"

namespace kv {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Kept apart from the run's seed, so the two streams never walk in step.
constexpr uint64_t kDecorationSalt = 0x5DEECE66Dull;
}  // namespace

void RandomStream::seed(uint64_t s) {
    // splitmix advances s, so the two words differ and cannot both be zero, a state xorshift would
    // never leave.
    state_[0] = splitmix(s);
    state_[1] = splitmix(s);
}

uint32_t RandomStream::next() {
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return uint32_t((state_[1] + s0) >> 32);
}

int RandomStream::range(int a, int b) {
    // Equal bounds draw nothing from the stream, and returning here keeps the modulo below from
    // dividing by zero.
    if (a == b) return a;
    // Reversed bounds still include a and exclude b: range(5, 2) gives 3, 4 or 5.
    if (b < a) return b + 1 + int(next() % uint32_t(a - b));
    return a + int(next() % uint32_t(b - a));
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 lets both 0 and 1 come out.
float RandomStream::value() { return float(next() >> 8) / float((1u << 24) - 1); }

float RandomStream::range(float a, float b) { return a + (b - a) * value(); }

RandomStream& Random::run() {
    static RandomStream stream;
    return stream;
}

RandomStream& Random::decoration() {
    static RandomStream stream(kDecorationSalt);
    return stream;
}

void Random::seed(uint64_t s) {
    run().seed(s);
    decoration().seed(s ^ kDecorationSalt);
}

}  // namespace kv
