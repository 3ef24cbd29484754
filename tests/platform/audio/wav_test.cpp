/*
 * Writes a clip to a 16-bit WAV file in the build directory and reads it back, comparing name,
 * length and samples. A second test gives the reader and the writer what they must refuse and
 * expects a false result.
 */
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/WavFile.hpp"

namespace kv::test {
namespace {

std::string tempPath(const char* name) { return std::string(KORVANE_BINARY_DIR) + "/" + name; }

TEST(WavFile, RoundTripsSamplesWithin16BitPrecision) {
    std::vector<float> s(1000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.9f * std::sin(float(i) * 0.05f);
    s[10] = 1.7f;  // out of range: written as full scale, not wrapped
    s[11] = -1.7f;
    const std::string path = tempPath("wav_roundtrip.wav");
    ASSERT_TRUE(WavFile::write(AudioClip("tone", s), path));
    auto back = WavFile::read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "wav_roundtrip");
    ASSERT_EQ(back->sampleCount(), s.size());
    EXPECT_NEAR(back->samples()[10], 1.0f, 1e-4f);
    EXPECT_NEAR(back->samples()[11], -1.0f, 1e-4f);
    // Starts past the two clipped samples; the tolerance is one 16-bit step.
    for (size_t i = 12; i < s.size(); ++i) ASSERT_NEAR(back->samples()[i], s[i], 1.0f / 32767.0f) << i;
    std::remove(path.c_str());
}

TEST(WavFile, RejectsWhatIsNotItsFormat) {
    const std::string path = tempPath("wav_not_a_wav.wav");
    // The RIFF and WAVE marks stand in their places, but no valid chunk follows. The temporary
    // stream closes at the end of the statement, so the text is written before read() opens the
    // file.
    std::ofstream(path) << "RIFF....WAVEjunk";
    EXPECT_FALSE(WavFile::read(path));
    EXPECT_FALSE(WavFile::read(tempPath("wav_missing.wav")));
    EXPECT_FALSE(WavFile::write(AudioClip("x", {0.0f}), "/nonexistent-dir/x.wav"));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace kv::test
