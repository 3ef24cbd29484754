/*
 * Checks the path from volume settings to output samples: decibels become gains, gains multiply
 * along the chain of groups, and voices are resampled, summed and bent into range. The first tests
 * look at the gain arithmetic alone. The fixture tests then play real sources through the audio
 * system, and the last ones drive the software mixer directly with hand-made voices. Output is
 * interleaved stereo, so frame k sits at 2k and 2k + 1.
 */
#include <cmath>
#include <vector>

#include "AudioFixture.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/Decibels.hpp"
#include "platform/audio/SoftwareMixer.hpp"

namespace kv::test {
namespace {

TEST(Decibels, MapToGain) {
    // The gain is 10 to the power dB / 20, so -20 dB gives 0.1. Just above the floor, -79.9 dB
    // still gives a small gain; from -80 down, and for NaN, the result is zero.
    const struct {
        float db, gain;
    } cases[] = {{0.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f},  {6.0206f, 2.0f},
                 {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f}, {-144.0f, 0.0f}, {NAN, 0.0f}};
    // The tolerance scales with the expected gain, plus a tiny constant that gives the zero cases
    // some room.
    for (auto c : cases) EXPECT_NEAR(decibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-7f) << c.db << " dB";
    EXPECT_EQ(decibelsToGain(-80.0f), 0.0f);  // the floor is silence, not "very quiet"
}

TEST(Mixer, ExposedParametersDriveTheirGroups) {
    AudioMixer m;
    EXPECT_TRUE(m.setFloat("volumeMain", -6.0206f));
    EXPECT_TRUE(m.setFloat("volumeEffect", -80.0f));
    EXPECT_NEAR(m.music().chainGain(), 0.5f, 1e-4f);
    EXPECT_EQ(m.effects().chainGain(), 0.0f);
    float v = 1;
    EXPECT_TRUE(m.getFloat("volumeMain", v));
    EXPECT_FLOAT_EQ(v, -6.0206f);
    EXPECT_TRUE(m.getFloat("volumeEffect", v));
    EXPECT_FLOAT_EQ(v, -80.0f);

    // An unknown name is refused, and the caller's variable must keep its value of 123.
    v = 123;
    EXPECT_FALSE(m.setFloat("volumeMusic", 0.0f));
    EXPECT_FALSE(m.getFloat("volumeMusic", v));
    EXPECT_EQ(v, 123);

    // Master scales both; a group added under Effects is scaled by Effects and Master.
    m.setFloat("volumeEffect", -6.0206f);
    m.setFloat("volumeMaster", -6.0206f);
    MixerGroup& ui = m.addGroup("UI", &m.effects());
    // Effects at 0.5 times Master at 0.5 gives 0.25. The new group starts at full gain, so its
    // chain has the same product.
    EXPECT_NEAR(m.effects().chainGain(), 0.25f, 1e-4f);
    EXPECT_NEAR(ui.chainGain(), 0.25f, 1e-4f);
    EXPECT_EQ(m.group("UI"), &ui);
    EXPECT_EQ(m.group("Music")->parent(), &m.master());
}

class Mixing : public AudioFixture {
protected:
    // Hands the sources to the mixer (one frame of no time) and renders a buffer.
    std::vector<float> render(int frames) {
        // Sources reach the mixer during a frame; with zero time passing, the clip does not move
        // on before the buffer is rendered.
        engine.frame(0.0f);
        // Filled with a value that no mix here produces, so samples the mixer failed to write
        // stand out.
        std::vector<float> out(size_t(frames) * 2, -9.0f);
        audio.mix(out.data(), frames);
        return out;
    }
};

TEST_F(Mixing, SourceVolumeTimesGroupChainTimesListener) {
    AudioClip ones = constantClip(1.0f);
    AudioSource& s = source(&ones);
    s.setVolume(0.5f);
    s.output = &audio.mixer().effects();
    audio.mixer().setFloat("volumeEffect", -6.0206f);
    s.play();
    auto out = render(256);
    // The source gives 0.5 and its group another 0.5, with the listener at full volume.
    EXPECT_NEAR(out[0], 0.25f, 1e-3f);
    EXPECT_NEAR(out[1], 0.25f, 1e-3f);  // both channels
    EXPECT_NEAR(out[511], 0.25f, 1e-3f);

    s.output = nullptr;  // no group: straight to the listener
    out = render(256);
    // Looks at the last sample because a change of gain is spread over the buffer; the start may
    // still be near the old 0.25.
    EXPECT_NEAR(out[511], 0.5f, 1e-3f);

    AudioListener::setVolume(0.0f);
    out = render(256);  // ramps down across this buffer (no click), silent by its end
    EXPECT_LT(out[2], 0.5f);
    EXPECT_NEAR(out[511], 0.0f, 1e-6f);
    out = render(256);
    // The ramp ended in the previous buffer, so this one is exactly silent from its first sample.
    EXPECT_EQ(out[0], 0.0f);
    // The listener volume is global to the process, so it is put back for later tests.
    AudioListener::setVolume(1.0f);
}

TEST_F(Mixing, SilentGroupSilencesOnlyWhatIsRoutedToIt) {
    AudioClip ones = constantClip(1.0f);
    AudioSource& music = source(&ones);
    AudioSource& effect = source(&ones);
    music.output = &audio.mixer().music();
    effect.output = &audio.mixer().effects();
    // Unequal volumes show which source is heard: 0.5 would mean both, 0.3 the wrong one.
    music.setVolume(0.3f);
    effect.setVolume(0.2f);
    audio.mixer().setFloat("volumeMain", -80.0f);
    music.play();
    effect.play();
    auto out = render(64);
    EXPECT_NEAR(out[127], 0.2f, 1e-4f);
}

TEST_F(Mixing, MutedSystemOpensNoDevice) {
    auto muted = AudioSystem::create(false, true);
    EXPECT_TRUE(muted->muted());
    EXPECT_FALSE(muted->hasDevice());
    EXPECT_FALSE(AudioSystem::create(true, false)->hasDevice());
}

// The software mixer on its own, as the device callback drives it.
Voice voiceOf(const AudioClip& clip, float rate, bool loop = false, float gain = 1.0f) {
    Voice v;
    // The voice keeps only a pointer, so the clip must outlive the mixer that plays it.
    v.clip = &clip;
    v.rate = rate;
    v.loop = loop;
    // With both gains equal there is no ramp, and the first sample already has its full level.
    v.gain = v.appliedGain = gain;
    return v;
}

AudioClip rampClip(size_t n) {
    std::vector<float> s(n);
    // The peak stays below 0.4, where the soft clipper leaves samples unchanged, so output can be
    // compared with the clip directly.
    for (size_t i = 0; i < n; ++i) s[i] = float(i) / float(n) * 0.4f;
    return AudioClip("ramp", std::move(s));
}

TEST(SoftwareMixer, PitchConsumesSamplesAtItsRateAndInterpolates) {
    AudioClip ramp = rampClip(1000);
    const struct {
        float rate;
        double position;
    } cases[] = {{1.0f, 100.0}, {2.0f, 200.0}, {0.5f, 50.0}, {1.5f, 150.0}};
    for (auto c : cases) {
        SoftwareMixer m;
        m.voices().push_back(voiceOf(ramp, c.rate));
        std::vector<float> out(200);
        m.render(out.data(), 100);
        EXPECT_DOUBLE_EQ(m.voices()[0].position, c.position) << "rate " << c.rate;
        // Frame k reads the clip at k x rate, between samples when that is fractional.
        EXPECT_NEAR(out[2 * 3], 0.4f * 3 * c.rate / 1000.0f, 1e-6f) << "rate " << c.rate;
    }
}

TEST(SoftwareMixer, OneOffVoiceEndsInsideTheBufferAndLoopWraps) {
    AudioClip ones("ones", std::vector<float>(50, 0.5f));
    SoftwareMixer m;
    m.voices().push_back(voiceOf(ones, 1.0f));
    // The looping voice has zero gain: its position can be checked while the output holds the
    // one-off voice alone.
    m.voices().push_back(voiceOf(ones, 1.0f, true, 0.0f));
    std::vector<float> out(200);
    m.render(out.data(), 100);
    EXPECT_EQ(out[2 * 49], 0.5f);
    EXPECT_EQ(out[2 * 50], 0.0f);  // silence after the end, not the clip again
    EXPECT_TRUE(m.voices()[0].finished);
    EXPECT_FALSE(m.voices()[1].finished);
    // The position may rest at the clip's length between buffers; it is not reported as 0.
    EXPECT_DOUBLE_EQ(m.voices()[1].position, 50.0);  // 100 frames round a 50-sample loop
    // Finished voices stay in the list, flagged, until this call removes them.
    m.removeFinished();
    EXPECT_EQ(m.voices().size(), 1u);
}

TEST(SoftwareMixer, AdvanceWithoutSoundMatchesRender) {
    AudioClip ramp = rampClip(1000);
    SoftwareMixer a, b;
    a.voices().push_back(voiceOf(ramp, 1.3f, true));
    b.voices().push_back(voiceOf(ramp, 1.3f, true));
    std::vector<float> out(2 * 700);
    a.render(out.data(), 700);
    b.advance(700);
    // The positions are compared with a small tolerance, as 700 steps of 1.3 may round differently
    // from one larger advance. Both end near 910 of the 1000 samples.
    EXPECT_NEAR(a.voices()[0].position, b.voices()[0].position, 1e-6);
}

TEST(SoftwareMixer, LoudSumsBendInsteadOfClipping) {
    // Samples up to 0.8 in size pass unchanged; the bend starts above that.
    EXPECT_EQ(SoftwareMixer::softClip(0.3f), 0.3f);
    EXPECT_EQ(SoftwareMixer::softClip(-0.8f), -0.8f);
    float last = 0.8f;
    for (float x = 0.82f; x <= 1.6f; x *= 1.1f) {  // up to two voices at full scale
        const float y = SoftwareMixer::softClip(x);
        // Output must keep rising with input, so louder sums stay distinguishable, and the curve
        // is the same for negative samples.
        EXPECT_GT(y, last) << x;
        EXPECT_LT(y, 1.0f) << x;
        EXPECT_EQ(SoftwareMixer::softClip(-x), -y);
        last = y;
    }
    // Equality is allowed here because the curve gets so close to 1 that a float may round to it.
    EXPECT_LE(SoftwareMixer::softClip(1e6f), 1.0f);
    AudioClip loud("loud", std::vector<float>(64, 0.7f));
    SoftwareMixer m;
    for (int i = 0; i < 2; ++i) m.voices().push_back(voiceOf(loud, 1.0f));
    std::vector<float> out(64);
    m.render(out.data(), 32);
    // Two voices of 0.7 sum to 1.4, which must come out bent to between 0.9 and 1.
    EXPECT_GT(out[0], 0.9f);
    EXPECT_LT(out[0], 1.0f);
}

}  // namespace
}  // namespace kv::test
