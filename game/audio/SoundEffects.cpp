#include "game/audio/SoundEffects.hpp"

#include "platform/audio/SynthTools.hpp"

namespace korvane {

using kv::AudioClip;
using namespace kv::synth;

namespace {

constexpr float effectPeak = 0.9f;
// The footsteps loop under everything for the whole run: a bed below the music, not a lead.
constexpr float footstepPeak = 0.4f;

AudioClip finish(const char* name, std::vector<float> s, double fadeIn = 0.002, double fadeOut = 0.01) {
    removeDc(s, false);
    fadeEdges(s, fadeIn, fadeOut);
    normalize(s, effectPeak);
    return AudioClip(name, std::move(s));
}

// Square-ish sweep from f0 to f1 (exponential), the voice of every blip and zap.
void addSweep(std::vector<float>& s, size_t start, size_t len, double f0, double f1, float duty, float amp,
              double tau) {
    Phase phase;
    Decay env(amp, tau);
    const double ratio = std::pow(f1 / f0, 1.0 / double(len));
    double f = f0;
    for (size_t i = 0; i < len && start + i < s.size(); ++i) {
        s[start + i] += env.next() * pulse(phase.advance(f), duty);
        f *= ratio;
    }
}

// A struck metal bar: a fundamental and an inharmonic partial that dies sooner.
void addBell(std::vector<float>& s, size_t start, double hz, float amp, double tau) {
    SineOsc a(hz), b(hz * 2.76);
    float ea = amp, eb = amp * 0.45f;
    const float ka = float(std::exp(-1.0 / (tau * rate))), kb = float(std::exp(-1.0 / (tau * 0.3 * rate)));
    for (size_t i = start; i < s.size(); ++i) {
        s[i] += ea * a.next() + eb * b.next();
        ea *= ka;
        eb *= kb;
    }
}

}  // namespace

AudioClip SoundEffects::run() {
    // 0.5 s holds two steps; the whine's 220 Hz, its 4 Hz wobble and the steps all repeat exactly
    // within it, and the tails wrap to the start, so the loop has no seam.
    const size_t n = samples(0.5);
    std::vector<float> s(n, 0.0f);
    Noise noise(0x52554E31u);
    for (int step = 0; step < 2; ++step) {
        const size_t at = step * n / 2;
        OnePole hp(2500.0);
        Phase phase;
        SineOsc ring(1870.0);
        Decay thud(0.9f, 0.045), clank(0.5f, 0.012), ringing(0.12f, 0.03), drop(1.0f, 0.03);
        for (size_t i = 0; i < samples(0.2); ++i) {
            const float f = 55.0f + 90.0f * drop.next();
            float x = thud.next() * float(std::sin(2.0 * pi * phase.advance(f)));
            x += clank.next() * hp.high(noise.white());
            x += ringing.next() * ring.next();
            s[(at + i) % n] += x;
        }
    }
    constexpr double wobble = 4.0;
    SineOsc lfo(wobble);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const float l = lfo.next();
        const double phase = 220.0 * t + (6.0 / (2.0 * pi * wobble)) * std::sin(2.0 * pi * wobble * t);
        s[i] += 0.07f * (0.5f + 0.5f * l) * (triangle(phase) + 0.5f * triangle(2.0 * phase));
    }
    removeDc(s, true);
    normalize(s, footstepPeak);
    return AudioClip("RUN", std::move(s));
}

AudioClip SoundEffects::jump() {
    std::vector<float> s(samples(0.28), 0.0f);
    addSweep(s, 0, s.size(), 260.0, 1040.0, 0.5f, 0.5f, 0.12);
    addSweep(s, 0, s.size(), 520.0, 2080.0, 0.25f, 0.15f, 0.06);
    return finish("JUMP", std::move(s), 0.003, 0.03);
}

AudioClip SoundEffects::land() {
    // Steel feet meeting the track: a low knock that drops in pitch as the legs take the weight,
    // and a short clank of the joints on top. Quieter and much lower than the jump, so the two
    // never read as the same sound.
    std::vector<float> s(samples(0.22), 0.0f);
    Noise noise(0x1A4D0001u);
    OnePole clankBand(3200.0), clankLow(900.0);
    Phase phase;
    Decay knock(1.0f, 0.05), drop(1.0f, 0.025), clank(0.35f, 0.015);
    for (size_t i = 0; i < s.size(); ++i) {
        const float f = 48.0f + 110.0f * drop.next();
        const float n = clankBand.low(clankLow.high(noise.white()));
        s[i] = knock.next() * float(std::sin(2.0 * pi * phase.advance(f))) + clank.next() * n * 4.0f;
    }
    return finish("LAND", std::move(s), 0.001, 0.04);
}

AudioClip SoundEffects::death() {
    std::vector<float> s(samples(1.6), 0.0f);
    Noise noise(0xDEAD0001u);
    OnePole lp(6000.0);
    Phase phase;
    Decay crash(0.9f, 0.45), grindLevel(0.45f, 0.6), sweep(1.0f, 0.35), closing(1.0f, 0.25);
    for (size_t i = 0; i < s.size(); ++i) {
        const float c = closing.next();
        if (i % 32 == 0) lp.setCutoff(200.0 + 5800.0 * c);
        const float f = 40.0f + 560.0f * sweep.next();
        // Held in steps of 1/8 of a cycle: the falling motor grinds rather than sings.
        const float grind = saw(std::floor(phase.advance(f) * 8.0f) / 8.0f);
        s[i] = crash.next() * lp.low(noise.white()) + grindLevel.next() * grind;
    }
    return finish("DEATH", std::move(s), 0.001, 0.15);
}

AudioClip SoundEffects::thunder() {
    std::vector<float> s(samples(2.6), 0.0f);
    Noise noise(0x7A0D3E11u), wobble(0x7A0D3E12u);
    // The rumble sits at 100-300 Hz rather than lower: phone speakers give nothing below that.
    OnePole crackHp(1800.0), rumbleLp(380.0), rumbleLp2(240.0), slow(3.0);
    float brown = 0;
    const size_t cracks[] = {0, samples(0.11), samples(0.27)};
    Decay crackEnv[] = {{1.0f, 0.035}, {0.55f, 0.035}, {0.3f, 0.035}};
    Decay rise(1.0f, 0.15), fall(3.0f, 0.9);
    for (size_t i = 0; i < s.size(); ++i) {
        const float w = noise.white();
        float crack = 0;
        for (int c = 0; c < 3; ++c)
            if (i >= cracks[c]) crack += crackEnv[c].next();
        brown = 0.995f * brown + 0.05f * w;
        const float swell = (1.0f - rise.next()) * fall.next();
        const float flicker = 0.6f + 4.0f * std::fabs(slow.low(wobble.white()));
        s[i] = crack * crackHp.high(w) + swell * flicker * rumbleLp2.low(rumbleLp.low(brown));
    }
    return finish("THUNDER", std::move(s), 0.0005, 0.4);
}

AudioClip SoundEffects::click() {
    std::vector<float> s(samples(0.045), 0.0f);
    Noise noise(0xC11C0001u);
    OnePole lp(5000.0);
    SineOsc tone(1800.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        s[i] = 0.8f * float(std::exp(-t / 0.007)) * tone.next() + 0.5f * float(std::exp(-t / 0.002)) * lp.low(noise.white());
    }
    return finish("CLICK", std::move(s), 0.0003, 0.01);
}

AudioClip SoundEffects::notify() {
    std::vector<float> s(samples(1.1), 0.0f);
    const double notes[] = {84, 88, 91, 96};  // C E G C: a major arpeggio climbing an octave
    for (int k = 0; k < 4; ++k) addBell(s, samples(0.08 * k), midiToHz(notes[k]), k == 3 ? 0.5f : 0.35f, 0.35);
    return finish("NOTIFY", std::move(s), 0.001, 0.1);
}

AudioClip SoundEffects::explosion() {
    std::vector<float> s(samples(1.4), 0.0f);
    Noise noise(0xB00B5001u);
    OnePole lp(3000.0), lp2(3000.0);
    Phase phase;
    Decay body(2.0f, 0.4), closing(1.0f, 0.2), thump(0.8f, 0.25), drop(1.0f, 0.08);
    for (size_t i = 0; i < s.size(); ++i) {
        const float c = closing.next();
        if (i % 32 == 0) {
            lp.setCutoff(150.0 + 2850.0 * c);
            lp2.setCutoff(150.0 + 2850.0 * c);
        }
        const float b = body.next() * lp2.low(lp.low(noise.white()));
        const float f = 30.0f + 60.0f * drop.next();
        s[i] = b + thump.next() * float(std::sin(2.0 * pi * phase.advance(f)));
    }
    return finish("EXPLOSION", std::move(s), 0.001, 0.2);
}

AudioClip SoundEffects::shoot() {
    std::vector<float> s(samples(0.17), 0.0f);
    addSweep(s, 0, s.size(), 1400.0, 180.0, 0.5f, 0.6f, 0.06);
    Noise noise(0x5407u);
    for (size_t i = 0; i < samples(0.012); ++i) s[i] += 0.3f * noise.white();
    return finish("SHOOT", std::move(s), 0.0005, 0.02);
}

AudioClip SoundEffects::pickup() {
    std::vector<float> s(samples(0.26), 0.0f);
    addSweep(s, 0, samples(0.07), 880.0, 880.0, 0.25f, 0.5f, 0.1);
    addSweep(s, samples(0.07), samples(0.19), 1320.0, 1760.0, 0.25f, 0.5f, 0.08);
    return finish("PICKUP", std::move(s), 0.001, 0.03);
}

AudioClip SoundEffects::coin() {
    std::vector<float> s(samples(0.4), 0.0f);
    addSweep(s, 0, samples(0.06), midiToHz(83), midiToHz(83), 0.5f, 0.45f, 1.0);  // B5
    addSweep(s, samples(0.06), samples(0.34), midiToHz(88), midiToHz(88), 0.5f, 0.45f, 0.12);  // E6
    return finish("COIN", std::move(s), 0.001, 0.03);
}

}  // namespace korvane
