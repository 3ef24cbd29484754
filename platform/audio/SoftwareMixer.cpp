/*
 * Mixes the voices to one mono sum, soft-clips it and writes the result to both stereo channels.
 * render() makes sound and advance() only moves positions, but both keep the same end rules: a
 * loop wraps, a one-off is marked finished. Marked voices stay in the list until removeFinished().
 */
#include "platform/audio/SoftwareMixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.hpp"

namespace kv {

namespace {
// A NaN or negative rate fails the test and becomes 0, which holds the voice in place.
float clampRate(float r) { return r > 0.0f ? std::min(r, SoftwareMixer::maxRate) : 0.0f; }
}  // namespace

float SoftwareMixer::softClip(float x) {
    constexpr float knee = 0.8f, room = 1.0f - knee;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    // The curve leaves the knee at slope 1, so there is no corner: 1.0 becomes 0.8 + 0.2 *
    // tanh(1), about 0.95.
    const float y = knee + room * std::tanh((a - knee) / room);
    return x < 0 ? -y : y;
}

bool SoftwareMixer::step(Voice& v, double frames) const {
    const double n = double(v.clip->sampleCount());
    v.position += frames * clampRate(v.rate);
    if (v.position < n) return true;
    if (!v.loop || n <= 0) return false;
    // Keeps the overshoot: position 250 in a clip of 100 samples goes on at 50.
    v.position = std::fmod(v.position, n);
    return true;
}

void SoftwareMixer::advance(double frames) {
    for (auto& v : voices_) {
        if (v.finished) continue;
        // With no sound there is nothing to ramp, so the gain counts as reached.
        v.appliedGain = v.gain;
        if (!step(v, frames)) v.finished = true;
    }
}

void SoftwareMixer::render(float* out, int frames) {
    if (frames <= 0) return;
    if (scratch_.size() < size_t(frames)) scratch_.resize(size_t(frames));
    float* mix = scratch_.data();
    std::fill(mix, mix + frames, 0.0f);

    for (auto& v : voices_) {
        if (v.finished) continue;
        const std::vector<float>& s = v.clip->samples();
        const size_t n = s.size();
        if (n == 0) {
            v.finished = true;
            continue;
        }
        const double rate = clampRate(v.rate);
        const float g0 = v.appliedGain;
        const float dg = (v.gain - g0) / float(frames);
        double pos = v.position;
        int i = 0;
        for (; i < frames; ++i) {
            if (pos >= double(n)) {
                if (!v.loop) break;
                pos = std::fmod(pos, double(n));
            }
            const size_t k = size_t(pos);
            const float f = float(pos - double(k));
            // Past the last sample a loop reads its start again; a one-off holds its last value.
            const float next = k + 1 < n ? s[k + 1] : (v.loop ? s[0] : s[k]);
            const float x = s[k] + (next - s[k]) * f;
            // Counting from i + 1 lands the last frame exactly on v.gain, where the next buffer's
            // ramp begins.
            mix[i] += x * (g0 + dg * float(i + 1));
            pos += rate;
        }
        v.position = pos;
        v.appliedGain = v.gain;
        // The second test ends a one-off that used its last sample on the buffer's last frame.
        if (i < frames || (!v.loop && pos >= double(n))) v.finished = true;
    }

    for (int i = 0; i < frames; ++i) {
        const float y = softClip(mix[i]);
        out[2 * i] = y;
        out[2 * i + 1] = y;
    }
}

void SoftwareMixer::removeFinished() {
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

}  // namespace kv
