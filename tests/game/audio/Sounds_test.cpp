#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/GameClips.hpp"

namespace korvane {
namespace {

float rms(const std::vector<float>& s, size_t from, size_t to) {
    double q = 0;
    for (size_t i = from; i < to; ++i) q += double(s[i]) * s[i];
    return to > from ? float(std::sqrt(q / double(to - from))) : 0.0f;
}

// Zero crossings per second: a rough pitch (tones) or brightness (noise) meter.
float crossings(const std::vector<float>& s, size_t from, size_t to) {
    int z = 0;
    for (size_t i = from + 1; i < to; ++i) z += (s[i - 1] < 0) != (s[i] < 0);
    return float(z) * kv::AudioClip::sampleRate / float(to - from);
}

// The library only promises its clips; these tests listen to them, so they make them first.
const kv::AudioClip& made(std::string_view name) {
    const kv::AudioClip* c = gameClips().clip(name);
    if (!c) throw std::runtime_error("no clip " + std::string(name));
    c->makeSamples();
    return *c;
}

size_t at(double seconds) { return size_t(seconds * kv::AudioClip::sampleRate); }

struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
    float minPeak = 0.5f;  // loud enough to balance with the mixer, not left at a whisper
};

// Lengths follow how the game uses each sound: the thunder object is destroyed after 2.8 s, the
// fireball's explosion after 2 s, a click must be over before the next tap.
const Expected kClips[] = {
    {"RUN", 0.3f, 1.0f, true, 0.3f},  {"JUMP", 0.1f, 0.5f, false},      {"LAND", 0.1f, 0.4f, false},
    {"DEATH", 0.8f, 2.5f, false},
    {"THUNDER", 1.0f, 2.8f, false},   {"CLICK", 0.01f, 0.1f, false},    {"NOTIFY", 0.3f, 1.5f, false},
    {"EXPLOSION", 0.5f, 2.0f, false}, {"SHOOT", 0.05f, 0.3f, false},    {"PICKUP", 0.1f, 0.5f, false},
    {"COIN", 0.1f, 0.6f, false},      {"MUSIC_RUN", 8.0f, 16.0f, true}, {"MUSIC_GAMEOVER", 8.0f, 16.0f, true},
    // A kill sound's object goes after a second; hits come several a second.
    {"HIT", 0.05f, 0.2f, false},      {"CRUSH", 0.3f, 1.0f, false},     {"SLASH", 0.2f, 0.8f, false},
    {"BURN", 0.5f, 2.0f, true, 0.3f}, {"INTRO", 0.4f, 1.5f, false},
};

TEST(Synth, EveryClipExistsSoundsAndIsNotClipped) {
    const kv::ClipLibrary& lib = gameClips();
    EXPECT_EQ(lib.clips().size(), std::size(kClips));
    EXPECT_EQ(lib.clip("NO_SUCH_SOUND"), nullptr);
    for (const auto& e : kClips) {
        SCOPED_TRACE(e.name);
        const kv::AudioClip* c = lib.clip(e.name);
        ASSERT_NE(c, nullptr);
        c->makeSamples();
        EXPECT_EQ(c->name(), e.name);
        EXPECT_GE(c->length(), e.minSeconds);
        EXPECT_LE(c->length(), e.maxSeconds);
        const auto& s = c->samples();
        EXPECT_GT(rms(s, 0, s.size()), 0.03f);
        float peak = 0;
        size_t pinned = 0;
        for (float x : s) {
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::fabs(x));
            pinned += std::fabs(x) >= 0.999f;
        }
        EXPECT_LT(peak, 1.0f);
        EXPECT_GT(peak, e.minPeak);
        EXPECT_EQ(pinned, 0u);
        // An offset plays as part of every sample: it costs the mix headroom and thumps when the
        // sound starts and stops.
        double sum = 0;
        for (float x : s) sum += x;
        EXPECT_LT(std::fabs(sum / double(s.size())), 0.005);
        if (!e.loops) {
            // One-off sounds start and end at rest, or they click when they start and stop.
            EXPECT_LT(std::fabs(s.front()), 0.01f);
            EXPECT_LT(std::fabs(s.back()), 0.01f);
        }
    }
}

TEST(Synth, LoopsHaveNoSeam) {
    for (const auto& e : kClips) {
        if (!e.loops) continue;
        SCOPED_TRACE(e.name);
        const auto& s = made(e.name).samples();
        // The step from the last sample to the first is an ordinary step of the sound...
        std::vector<float> steps(s.size() - 1);
        for (size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::fabs(s[i] - s[i - 1]);
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float p999 = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(s.front() - s.back()), p999);
        // ...and the end is not a fade into a gap: no quieter than the quietest stretch inside.
        const size_t w = at(0.05);
        float quietest = 1e9f;
        for (size_t i = 0; i + 2 * w <= s.size(); i += w) quietest = std::min(quietest, rms(s, i, i + w));
        EXPECT_GT(rms(s, s.size() - w, s.size()), 0.5f * quietest);
    }
}

// A clip is timed by its stated length until it is made, and by its samples after: the two must
// be one length, or a sound ends at different moments with and without a sound card.
TEST(Synth, EveryRecipeMakesTheLengthItStates) {
    for (const kv::ClipRecipe& r : gameClipRecipes()) {
        const kv::AudioClip clip = r.make();
        EXPECT_EQ(clip.sampleCount(), r.sampleCount) << r.name;
        EXPECT_EQ(clip.samples().size(), r.sampleCount) << r.name;
        EXPECT_EQ(clip.name(), r.name);
    }
}

TEST(Synth, IsDeterministic) {
    for (const kv::ClipRecipe& r : gameClipRecipes()) EXPECT_EQ(r.make().samples(), r.make().samples()) << r.name;
}

TEST(Synth, ShapesMatchTheirNames) {
    {
        SCOPED_TRACE("JUMP rises");
        const auto& s = made("JUMP").samples();
        EXPECT_GT(crossings(s, s.size() * 2 / 3, s.size()), 2.0f * crossings(s, 0, s.size() / 3));
    }
    {
        SCOPED_TRACE("LAND: a low knock, over before the next step, far below the jump");
        const auto& s = made("LAND").samples();
        const auto& jump = made("JUMP").samples();
        EXPECT_GT(rms(s, 0, at(0.04)), 4.0f * rms(s, at(0.12), s.size()));
        EXPECT_LT(crossings(s, at(0.02), at(0.1)), 0.5f * crossings(jump, 0, jump.size()));
    }
    {
        SCOPED_TRACE("DEATH falls and dies away");
        const auto& s = made("DEATH").samples();
        const size_t q = s.size() / 4;
        EXPECT_GT(crossings(s, 0, q), 4.0f * crossings(s, 3 * q, s.size()));
        EXPECT_GT(rms(s, 0, q), 4.0f * rms(s, 3 * q, s.size()));
    }
    {
        SCOPED_TRACE("THUNDER: a bright crack, then a long low rumble");
        const auto& s = made("THUNDER").samples();
        EXPECT_GT(crossings(s, 0, at(0.05)), 5000.0f);
        EXPECT_LT(crossings(s, at(0.6), at(1.4)), 500.0f);
        EXPECT_GT(rms(s, at(0.6), at(1.4)), 0.05f);
    }
    {
        SCOPED_TRACE("CLICK is over almost at once");
        const auto& s = made("CLICK").samples();
        EXPECT_GT(rms(s, 0, at(0.01)), 5.0f * rms(s, at(0.03), s.size()));
    }
    {
        SCOPED_TRACE("RUN: two footsteps per loop");
        const auto& s = made("RUN").samples();
        const size_t half = s.size() / 2, w = at(0.03);
        for (size_t step : {size_t(0), half}) EXPECT_GT(rms(s, step, step + w), 3.0f * rms(s, step + half / 2, step + half / 2 + w));
    }
    {
        SCOPED_TRACE("MUSIC_RUN keeps its level through the loop");
        const auto& s = made("MUSIC_RUN").samples();
        const size_t bar = s.size() / 8;
        for (int b = 0; b < 8; ++b) EXPECT_GT(rms(s, b * bar, (b + 1) * bar), 0.05f) << "bar " << b;
    }
}

}  // namespace
}  // namespace korvane
