#pragma once
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"

namespace kv::test {

// An engine with the headless audio system, stepped at 1/64 s: 689.0625 samples a frame, exact in
// floating point, so "stops after 0.5 s" means exactly frame 32.
class AudioFixture : public ::testing::Test {
protected:
    static constexpr float dt = 1.0f / 64.0f;

    AudioFixture() : audio(engine.addSystem(AudioSystem::create(true, false))) {}

    static AudioClip constantClip(float seconds, float value = 1.0f, const char* name = "tone") {
        return AudioClip(name, std::vector<float>(size_t(seconds * AudioClip::sampleRate + 0.5f), value));
    }

    AudioSource& source(const AudioClip* clip, bool playOnAwake = false) {
        auto& o = engine.create("speaker");
        auto& s = o.addComponent<AudioSource>();
        s.clip = clip;
        s.playOnAwake = playOnAwake;
        engine.awakePending();
        return s;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }

    Engine engine;
    AudioSystem& audio;
};

}  // namespace kv::test
