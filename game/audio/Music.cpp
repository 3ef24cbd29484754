#include "game/audio/Music.hpp"

#include <array>

#include "platform/audio/SynthTools.hpp"

namespace korvane {

using kv::AudioClip;
using namespace kv::synth;

namespace {

constexpr float musicPeak = 0.7f;

// A loop under construction: notes are added at sample positions and wrap past the end.
class Score {
public:
    explicit Score(size_t length) : s_(length, 0.0f) {}
    std::vector<float>& buffer() { return s_; }
    size_t size() const { return s_.size(); }
    void add(size_t at, float x) { s_[at % s_.size()] += x; }

    // A chip-style note: pulse or triangle, quick attack, exponential decay, cut with a ramp at
    // `len` so it never clicks. The loops run split by envelope segment: this is most of start-up.
    void note(size_t at, size_t len, double midi, float amp, double tau, float duty, bool tri,
              double releaseSeconds = 0.004) {
        if (tri)
            noteOf<true>(at, len, midi, amp, tau, duty, releaseSeconds);
        else
            noteOf<false>(at, len, midi, amp, tau, duty, releaseSeconds);
    }

    void kick(size_t at, float amp) {
        Phase phase;
        Decay env(amp, 0.07), drop(110.0f, 0.025);
        const size_t len = samples(0.22);
        for (size_t i = 0; i < len; ++i)
            add(at + i, env.next() * float(std::sin(2.0 * pi * phase.advance(45.0 + drop.next()))));
    }

    void snare(size_t at, float amp, Noise& noise) {
        OnePole hp(1200.0);
        SineOsc body(190.0);
        const size_t len = samples(0.18);
        float env = amp;
        const float k = float(std::exp(-1.0 / (0.055 * rate)));
        for (size_t i = 0; i < len; ++i) {
            add(at + i, env * (0.8f * hp.high(noise.white()) + 0.4f * body.next()));
            env *= k;
        }
    }

    void hat(size_t at, float amp, double tau, Noise& noise) {
        OnePole hp(7000.0);
        const size_t len = samples(tau * 4);
        float env = amp;
        const float k = float(std::exp(-1.0 / (tau * rate)));
        for (size_t i = 0; i < len; ++i) {
            add(at + i, env * hp.high(noise.white()));
            env *= k;
        }
    }

private:
    template <bool Tri>
    void noteOf(size_t at, size_t len, double midi, float amp, double tau, float duty, double releaseSeconds) {
        // Fixed-point phase wraps by itself, and the envelope steps once per block of 32 samples
        // (0.7 ms, far below hearing): no multiply chain and no branch per sample, as this loop
        // is most of start-up.
        constexpr size_t block = 32;
        const uint32_t step = uint32_t(midiToHz(midi) / rate * 4294967296.0);
        const uint32_t dutyLevel = uint32_t(double(duty) * 4294967295.0);
        const float k = float(std::exp(-double(block) / (tau * rate)));
        const size_t attack = std::min(len / 4, samples(0.002));
        const size_t release = std::min(len / 4, samples(releaseSeconds));
        const size_t n = s_.size();
        float env = amp;
        uint32_t phase = 0;
        for (size_t i = 0; i < len; env *= k) {
            const size_t end = std::min(len, i + block);
            // Gains at the block's two ends; the ramps are linear, so interpolating them is exact.
            auto gainAt = [&](size_t t) {
                float g = env;
                if (t < attack) g *= float(t) / float(attack);
                if (t + release > len) g *= float(len - t) / float(release);
                return g;
            };
            const float g0 = gainAt(i), dg = (gainAt(end) - g0) / float(end - i);
            size_t j = (at + i) % n;
            const size_t count = end - i;
            const size_t first = std::min(count, n - j);  // up to the loop's end, then from its start
            for (size_t part = 0, done = 0; part < 2 && done < count; ++part) {
                float* out = s_.data() + (part == 0 ? j : 0);
                const size_t m = part == 0 ? first : count - first;
                const float gStart = g0 + dg * float(done);
                for (size_t q = 0; q < m; ++q) {
                    float w;
                    if constexpr (Tri)
                        w = 1.0f - std::fabs(float(int32_t(phase - 0x80000000u))) * (1.0f / 1073741824.0f);
                    else
                        w = phase < dutyLevel ? 1.0f : -1.0f;
                    out[q] += (gStart + dg * float(q)) * w;
                    phase += step;
                }
                done += m;
            }
            i = end;
        }
    }

    std::vector<float> s_;
};

}  // namespace

AudioClip Music::run() {
    // 147 bpm makes a sixteenth exactly 4500 samples.
    constexpr size_t sixteenth = 4500;
    constexpr int bars = 8;
    static_assert(sixteenth * 16 * bars == runSamples);
    Score score(runSamples);
    Noise noise(0x4D555331u);

    // Am F C G | Am F G E: the E major at the end leans back into the loop's first bar.
    const std::array<std::array<int, 4>, bars> chords{{
        {69, 72, 76, 81}, {65, 69, 72, 77}, {67, 72, 76, 79}, {67, 71, 74, 79},
        {69, 72, 76, 81}, {65, 69, 72, 77}, {67, 71, 74, 79}, {68, 71, 76, 80},
    }};
    const std::array<int, bars> roots{45, 41, 48, 43, 45, 41, 43, 40};
    const std::array<int, 16> arp{0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 1, 2, 1};
    const std::array<int, 8> bassLine{0, 0, 12, 0, 7, 0, 12, 7};

    for (int bar = 0; bar < bars; ++bar) {
        const size_t b0 = size_t(bar) * 16 * sixteenth;
        for (int k = 0; k < 16; ++k) {
            // Second half of the loop climbs an octave so the eight bars do not sound like four twice.
            const int lift = bar >= 4 && (k % 4 == 3) ? 12 : 0;
            score.note(b0 + k * sixteenth, sixteenth, chords[bar][arp[k]] + lift, 0.16f, 0.09, 0.25f, false);
        }
        for (int k = 0; k < 8; ++k)
            score.note(b0 + k * 2 * sixteenth, 2 * sixteenth - 400, roots[bar] + bassLine[k], 0.38f, 0.3, 0.5f, true);
        for (int k = 0; k < 16; ++k) {
            const size_t at = b0 + k * sixteenth;
            if (k == 0 || k == 8 || (k == 10 && bar % 2 == 1)) score.kick(at, 0.7f);
            if (k == 4 || k == 12) score.snare(at, 0.35f, noise);
            if (k % 2 == 0) score.hat(at, 0.12f, 0.012, noise);
            if (k == 14) score.hat(at, 0.1f, 0.05, noise);
        }
        if (bar == bars - 1)  // fill into the top of the loop
            for (int k = 13; k < 16; ++k) score.snare(b0 + k * sixteenth, 0.25f, noise);
    }
    removeDc(score.buffer(), true);
    normalize(score.buffer(), musicPeak);
    return AudioClip("MUSIC_RUN", std::move(score.buffer()));
}

AudioClip Music::gameOver() {
    // 70 bpm makes a beat exactly 37800 samples.
    constexpr size_t beat = 37800;
    constexpr int bars = 4;
    static_assert(beat * 4 * bars == gameOverSamples);
    Score score(gameOverSamples);

    // Am Dm F E: minor, slow, ending on the dominant so the loop keeps asking to go round.
    const std::array<std::array<int, 3>, bars> chords{{{57, 60, 64}, {57, 62, 65}, {57, 60, 65}, {56, 59, 64}}};
    const std::array<int, bars> roots{33, 38, 41, 40};
    const std::array<std::array<int, 4>, bars> bells{{{76, 72, 69, 72}, {77, 74, 69, 74}, {77, 72, 69, 72}, {76, 71, 68, 71}}};

    for (int bar = 0; bar < bars; ++bar) {
        const size_t b0 = size_t(bar) * 4 * beat;
        for (int n : chords[bar]) {
            // Two triangles a few cents apart make the pad breathe; each chord rings a beat into
            // the next one (the last into the first) and dies away there.
            score.note(b0, 5 * beat, n, 0.12f, 3.0, 0.5f, true, 0.8);
            score.note(b0, 5 * beat, n + 0.06, 0.08f, 3.0, 0.5f, true, 0.8);
        }
        score.note(b0, 5 * beat, roots[bar], 0.35f, 2.5, 0.5f, true, 0.8);
        for (int k = 0; k < 4; ++k) score.note(b0 + k * beat, beat, bells[bar][k], 0.1f, 0.35, 0.125f, false);
    }
    // Soften the whole loop. The filter first runs over the last 20 ms (its memory is far shorter)
    // so that the start continues from where the end leaves it.
    OnePole lp(1800.0);
    auto& s = score.buffer();
    for (size_t i = s.size() - samples(0.02); i < s.size(); ++i) lp.low(s[i]);
    for (float& x : s) x = lp.low(x);
    removeDc(s, true);
    normalize(s, musicPeak);
    return AudioClip("MUSIC_GAMEOVER", std::move(s));
}

}  // namespace korvane
