#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SoftwareMixer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace kv::test {
namespace {

// A fifth of a second of tone that starts and ends at rest.
AudioClip tone() {
    std::vector<float> s(AudioClip::sampleRate / 5);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * float(std::sin(3.14159265 * double(i) / double(s.size()))) *
               float(std::sin(2 * 3.14159265 * 440.0 * double(i) / AudioClip::sampleRate));
    return AudioClip("TONE", std::move(s));
}

TEST(AudioDevice, WithoutASoundCardFallsBackToHeadlessAndSaysSoOnce) {
    // A driver that does not exist stands for a machine with no sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::clear();
    auto first = AudioSystem::create(false, false);
    auto second = AudioSystem::create(false, false);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(first->hasDevice());
    EXPECT_FALSE(second->hasDevice());
    int lines = 0;
    for (const auto& l : Log::lines()) lines += l.find("audio") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(AudioDevice, PlaysThroughARealDeviceCallback) {
    // SDL's file-writing driver is a real device to us: its own thread calls the mixer, and what
    // it was given lands in a file. A short buffer delay makes it run faster than real time.
    const std::string path = std::string(KORVANE_BINARY_DIR) + "/audio_device_out.raw";
    std::remove(path.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    // Promised, not made: the device's first play makes it, before the device's thread reads it.
    const AudioClip clip("TONE", tone().sampleCount(), tone);
    const AudioClip* jump = &clip;
    {
        Engine engine;
        auto& audio = engine.addSystem(AudioSystem::create(false, false));
        unsetenv("SDL_AUDIODRIVER");
        if (!audio.hasDevice()) GTEST_SKIP() << "this SDL has no disk audio driver";
        auto& s = engine.create("speaker").addComponent<AudioSource>();
        s.clip = jump;
        s.playOnAwake = false;
        s.play();
        EXPECT_FALSE(jump->made()) << "made before anything asked to hear it";
        engine.frame(1.0f / 60.0f);
        EXPECT_TRUE(jump->made());
        // The game thread learns that the sound ended from the device's thread.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            engine.frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (s.isPlaying() && std::chrono::steady_clock::now() < deadline);
        EXPECT_FALSE(s.isPlaying());
    }
    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    // Find the clip in the stream: both channels carry it, sample for sample.
    size_t start = 0;
    while (start < out.size() && out[start] == 0.0f) ++start;
    ASSERT_LT(start + 2 * jump->sampleCount(), out.size() + 2);
    int mismatches = 0;
    for (size_t i = 0; i + 1 < jump->sampleCount() && 2 * i + 1 < out.size() - start; ++i) {
        const float want = SoftwareMixer::softClip(jump->samples()[i + 1]);  // sample 0 is silent
        mismatches += std::fabs(out[start + 2 * i] - want) > 1e-4f || out[start + 2 * i] != out[start + 2 * i + 1];
    }
    EXPECT_EQ(mismatches, 0);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace kv::test
