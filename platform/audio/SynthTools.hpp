#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.hpp"

// Building blocks for the sounds made at start-up. Everything is deterministic: noise comes from
// fixed seeds and no library random generator, so a clip is the same on every machine.
namespace kv::synth {

constexpr double pi = 3.14159265358979323846;
constexpr double rate = AudioClip::sampleRate;

inline size_t samples(double seconds) { return size_t(seconds * rate + 0.5); }
inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// xorshift32: white noise in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    float white() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return float(s_) * (2.0f / 4294967295.0f) - 1.0f;
    }

private:
    uint32_t s_;
};

// One-pole low-pass; high() gives the matching high-pass of the same input.
class OnePole {
public:
    explicit OnePole(double cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(double hz) { a_ = float(1.0 - std::exp(-2.0 * pi * hz / rate)); }
    float low(float x) { return y_ += a_ * (x - y_); }
    float high(float x) { return x - low(x); }

private:
    float a_ = 1, y_ = 0;
};

// A fixed-frequency sine by the two-term recurrence: exact, and far cheaper than sin() per sample.
class SineOsc {
public:
    explicit SineOsc(double hz, double phase = 0) {
        const double w = 2.0 * pi * hz / rate;
        k_ = 2.0 * std::cos(w);
        y1_ = std::sin(phase - w);
        y2_ = std::sin(phase - 2.0 * w);
    }
    float next() {
        const double y = k_ * y1_ - y2_;
        y2_ = y1_;
        y1_ = y;
        return float(y);
    }

private:
    double k_, y1_, y2_;
};

// An exponential envelope, stepped per sample (cheaper than exp() of the time).
class Decay {
public:
    Decay(float start, double tauSeconds) : v_(start), k_(float(std::exp(-1.0 / (tauSeconds * rate)))) {}
    float next() {
        const float r = v_;
        v_ *= k_;
        return r;
    }

private:
    float v_, k_;
};

// Oscillator phase in cycles, kept in [0, 1); the step may change every sample for sweeps.
struct Phase {
    double value = 0;
    float advance(double hz) {
        const float f = float(value);
        value += hz / rate;
        if (value >= 1.0) value -= std::floor(value);
        return f;
    }
};

// Waves of a phase in cycles (any real number).
inline float frac(double p) { return float(p - std::floor(p)); }
inline float pulse(double phase, float duty) { return frac(phase) < duty ? 1.0f : -1.0f; }
inline float triangle(double phase) {
    const float f = frac(phase);
    return f < 0.5f ? 4.0f * f - 1.0f : 3.0f - 4.0f * f;
}
inline float saw(double phase) { return 2.0f * frac(phase) - 1.0f; }

// Scales so the largest magnitude is `peak` (a silent buffer stays silent).
inline void normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float x : s) m = std::fabs(x) > m ? std::fabs(x) : m;
    if (m <= 0) return;
    const float k = peak / m;
    for (float& x : s) x *= k;
}

// A pulse wave off a half duty sits off centre, and an offset costs the mixer headroom at every
// moment the sound plays. A loop loses its mean, which keeps its seam; a one-off sound goes
// through a 20 Hz high-pass, which starts from rest, so its first sample stays where it was.
inline void removeDc(std::vector<float>& s, bool loops) {
    if (s.empty()) return;
    if (loops) {
        double sum = 0;
        for (float x : s) sum += x;
        const float mean = float(sum / double(s.size()));
        for (float& x : s) x -= mean;
        return;
    }
    const float r = float(std::exp(-2.0 * pi * 20.0 / rate));
    float x1 = 0, y1 = 0;
    for (float& x : s) {
        const float y = x - x1 + r * y1;
        x1 = x;
        x = y1 = y;
    }
}

// Short linear ramps at both ends so a one-off clip starts and stops without a click.
inline void fadeEdges(std::vector<float>& s, double inSeconds, double outSeconds) {
    const size_t in = std::min(s.size(), samples(inSeconds));
    const size_t out = std::min(s.size(), samples(outSeconds));
    for (size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(out);
}

}  // namespace kv::synth
