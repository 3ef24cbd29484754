// Start-up cost of the synthesised sounds, the device callback's mixing cost, and the game
// thread's per-frame hand-over with many sources.
#include <vector>

#include <benchmark/benchmark.h>

#include "game/audio/GameClips.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SoftwareMixer.hpp"
#include "platform/core/Engine.hpp"

namespace {

// Everything the game synthesises once every sound has been heard (each is made when a device
// first plays it); the budget is 50 ms for all of it.
void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state) {
        kv::ClipLibrary clips(korvane::gameClipRecipes());
        for (const kv::AudioClip& c : clips.clips()) c.makeSamples();
        benchmark::DoNotOptimize(clips.clips().data());
    }
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One 512-frame device buffer (11.6 ms of sound) with N pitched voices.
void BM_MixBuffer(benchmark::State& state) {
    const auto& lib = korvane::gameClips();
    kv::SoftwareMixer mixer;
    const char* names[] = {"MUSIC_RUN", "RUN", "THUNDER", "EXPLOSION", "SHOOT", "COIN"};
    for (int i = 0; i < state.range(0); ++i) {
        kv::Voice v;
        v.clip = lib.clip(names[i % 6]);
        v.clip->makeSamples();
        v.rate = 0.8f + 0.05f * float(i % 7);
        v.loop = true;
        v.gain = v.appliedGain = 0.2f;
        mixer.voices().push_back(v);
    }
    std::vector<float> out(2 * 512);
    for (auto _ : state) {
        mixer.render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512 * state.range(0));
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// A whole frame of the audio system with N sources playing (headless: hand-over and read-back).
void BM_AudioFrame(benchmark::State& state) {
    kv::Engine engine;
    engine.addSystem(kv::AudioSystem::create(true, false));
    const kv::AudioClip* clip = korvane::gameClips().clip(korvane::clips::MUSIC_RUN);
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = engine.create("speaker").addComponent<kv::AudioSource>();
        s.clip = clip;
        s.loop = true;
    }
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_AudioFrame)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
