/*
 * Builds five sound effects sample by sample from noise, oscillators and decaying envelopes. Each
 * method sizes a buffer in seconds, mixes its layers into it and hands it over as a named clip.
 * The one-shot sounds pass through a shared finishing step, while the looping one does its own.
 * Generators and filters are local and the noise seeds are fixed, so a method keeps no state
 * between calls.
 */
#include "game/audio/EnemySounds.hpp"

#include "platform/audio/SynthTools.hpp"

namespace korvane {

using kv::AudioClip;
using namespace kv::synth;

namespace {
AudioClip finish(const char* name, std::vector<float> s, double fadeIn = 0.001, double fadeOut = 0.02) {
    // The fade follows the DC step so that nothing shifts the ends afterwards. Scaling comes last,
    // as it leaves a zero at zero and sets the final peak to 0.85.
    removeDc(s, false);
    fadeEdges(s, fadeIn, fadeOut);
    normalize(s, 0.85f);
    return AudioClip(name, std::move(s));
}
}  // namespace

AudioClip EnemySounds::hit() {
    // Short and bright, so a volley of hits stays a patter and never a wall.
    std::vector<float> s(samples(0.12), 0.0f);
    Noise noise(0x48495431u);
    OnePole hp(2400.0);
    SineOsc ring(1320.0), ring2(2170.0);
    Decay knock(1.0f, 0.012), tone(0.6f, 0.04);
    for (size_t i = 0; i < s.size(); ++i) {
        // Taken once per sample and shared by both sines; a second next() call would run the
        // envelope at double speed.
        const float t = tone.next();
        s[i] = knock.next() * hp.high(noise.white()) + t * (ring.next() + 0.5f * ring2.next());
    }
    return finish("HIT", std::move(s));
}

AudioClip EnemySounds::crush() {
    std::vector<float> s(samples(0.7), 0.0f);
    Noise noise(0x43525531u);
    OnePole lp(1600.0);
    Phase thud;
    Decay body(1.0f, 0.16), boom(1.0f, 0.12), drop(1.0f, 0.05);
    // Three metal clanks over a falling thud: the robot coming apart.
    const double clanks[] = {0.0, 0.07, 0.16};
    for (double at : clanks) {
        // Later clanks are slightly lower: the one at 0.16 s uses 868 and 1382 Hz against 900 and
        // 1430 for the first. Each rings on to the end of the buffer, so they overlap.
        SineOsc a(900.0 - 200.0 * at), b(1430.0 - 300.0 * at);
        Decay e(0.5f, 0.05);
        for (size_t i = samples(at); i < s.size(); ++i) s[i] += e.next() * (a.next() + 0.6f * b.next());
    }
    for (size_t i = 0; i < s.size(); ++i) {
        // The thud slides from about 135 Hz down towards 45. Phase accumulates from sample to
        // sample, so the changing pitch causes no jump in the wave.
        const float f = 45.0f + 90.0f * drop.next();
        s[i] += 0.9f * body.next() * lp.low(noise.white()) + boom.next() * float(std::sin(2.0 * pi * thud.advance(f)));
    }
    return finish("CRUSH", std::move(s), 0.001, 0.1);
}

AudioClip EnemySounds::slash() {
    std::vector<float> s(samples(0.45), 0.0f);
    Noise noise(0x534C5331u);
    OnePole band(3000.0), low(500.0);
    SineOsc blade(2600.0);
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        const float t = float(i) / float(n);
        // Both branches give 1 at t = 0.7, so the swell turns without a step.
        const float swell = t < 0.7f ? t / 0.7f : (1.0f - t) / 0.3f;  // the whoosh grows until it strikes
        band.setCutoff(1500.0 + 4000.0 * t);
        const float whoosh = band.low(noise.white()) - low.low(noise.white());
        // The ring enters at about 0.6 and falls to zero at the end of the clip.
        const float ring = t > 0.7f ? (1.0f - t) * 2.0f * blade.next() : 0.0f;
        s[i] = swell * whoosh + ring;
    }
    return finish("SLASH", std::move(s), 0.005, 0.05);
}

AudioClip EnemySounds::burn() {
    // One second of crackle whose noise and pops come round exactly, so the loop has no seam.
    const size_t n = samples(1.0);
    std::vector<float> s(n, 0.0f);
    Noise noise(0x4255524Eu), pops(0x504F5053u);
    OnePole lp(900.0), hp(200.0);
    for (size_t i = 0; i < n; ++i) {
        const float w = hp.high(lp.low(noise.white()));
        // Three whole cycles fit the buffer, so the gain, swinging between 0.4 and 1.0, meets
        // itself at the loop point.
        s[i] = 0.5f * w * (0.7f + 0.3f * float(std::sin(2.0 * pi * 3.0 * double(i) / double(n))));
    }
    for (int k = 0; k < 9; ++k) {
        // Maps a draw from -1..1 onto the start positions that leave 0.03 s of room, so no pop is
        // cut by the loop's end. A draw of 0 lands at 0.485 s.
        const size_t at = size_t((pops.white() * 0.5f + 0.5f) * float(n - samples(0.03)));
        Decay e(0.8f, 0.006);
        for (size_t i = at; i < at + samples(0.03) && i < n; ++i) s[i] += e.next() * noise.white();
    }
    // No edge fades here, since they would dip to silence on every pass of the loop.
    removeDc(s, true);
    normalize(s, 0.6f);
    return AudioClip("BURN", std::move(s));
}

AudioClip EnemySounds::intro() {
    // Two falling minor thirds on a brassy pulse: something new is coming, take care.
    std::vector<float> s(samples(0.9), 0.0f);
    // Each pair is a MIDI note and its start in seconds.
    const double notes[][2] = {{76, 0.0}, {73, 0.16}, {72, 0.34}, {69, 0.5}};
    for (const auto& note : notes) {
        Phase p;
        Decay e(0.5f, 0.18);
        const double hz = midiToHz(note[0]);
        for (size_t i = samples(note[1]); i < s.size(); ++i) s[i] += e.next() * pulse(p.advance(hz), 0.3f);
    }
    OnePole soft(2500.0);
    for (float& x : s) x = soft.low(x);
    return finish("INTRO", std::move(s), 0.002, 0.15);
}

}  // namespace korvane
