/*
 * Checks when sounds start, how long they count as playing and what ends them, by counting fixed
 * engine frames and not by listening. With frames of 1/64 s, a clip's length turns into an exact
 * frame number, so many tests look at the frame just before the end and the one after it.
 * `isPlaying()` is asked of the source and answers right after a call, while the number of voices
 * is read from the audio system once a frame has run. The last group builds its own engine to
 * compare silent setups with clips whose samples are only promised.
 */
#include <cmath>
#include <limits>

#include "AudioFixture.hpp"
#include "platform/audio/AudioListener.hpp"

namespace kv::test {
namespace {

class Playback : public AudioFixture {};

// One row: a clip length, a pitch and the last frame at which the sound is still heard. Length
// divided by pitch, times 64, gives the end; the row holds the last whole frame before it.
struct EndCase {
    float clipSeconds;
    float pitch;
    int lastPlayingFrame;  // the frame count after play() at which it still plays; it stops at the next
};

class PlaybackEnd : public AudioFixture, public ::testing::WithParamInterface<EndCase> {};

// Checks both sides of the end, so stopping one frame early fails as surely as one frame late. A
// clip of 1 s at pitch 1.1 lasts 58.18 frames: it plays after 58 and has stopped after 59.
TEST_P(PlaybackEnd, OneOffClipStopsAfterItsLengthOverPitch) {
    const auto c = GetParam();
    AudioClip clip = constantClip(c.clipSeconds);
    AudioSource& s = source(&clip);
    s.pitch = c.pitch;
    s.play();
    frames(c.lastPlayingFrame);
    EXPECT_TRUE(s.isPlaying()) << "after " << c.lastPlayingFrame << " frames";
    frames(1);
    EXPECT_FALSE(s.isPlaying()) << "after " << c.lastPlayingFrame + 1 << " frames";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackEnd,
                         ::testing::Values(EndCase{0.5f, 1.0f, 31},  // 0.5 s = 32 frames
                                           EndCase{0.5f, 2.0f, 15},  // 0.25 s
                                           EndCase{0.5f, 0.5f, 63},  // 1 s
                                           EndCase{1.0f, 1.1f, 58}));  // 0.909 s: frame 59 passes it

TEST_F(Playback, LoopingNeverStopsAndWrapsItsPosition) {
    AudioClip clip = constantClip(0.5f);
    AudioSource& s = source(&clip);
    s.loop = true;
    s.play();
    // 168 frames are 2.625 s, which leaves 0.125 s into the sixth pass of a 0.5 s clip.
    frames(32 * 5 + 8);  // five times round and a quarter
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.125f, 1e-3f);
    s.loop = false;  // read live: the current pass is the last
    // The current pass has 0.375 s left, or 24 frames, so it still plays after 23 and ends on the
    // next.
    frames(23);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Playback, IfNotPlayingPlayRestartsOnlyAfterTheEnd) {
    AudioClip clip = constantClip(0.5f);
    AudioSource& s = source(&clip);
    int starts = 0;
    float lastTime = -1;
    // Polls before each frame as game code would. A 32-frame clip is found finished at frames 32,
    // 64 and 96, which with the first play makes four starts in 128 frames.
    for (int f = 0; f < 128; ++f) {  // 2 s
        if (!s.isPlaying()) {
            s.play();
            ++starts;
            // The position goes back to 0 on a restart, so the strictly rising check needs a fresh
            // lower bound.
            lastTime = -1;
        }
        EXPECT_GT(s.time(), lastTime) << "restarted early at frame " << f;
        lastTime = s.time();
        engine.frame(dt);
    }
    EXPECT_EQ(starts, 4);
}

TEST_F(Playback, PlayWhilePlayingRestartsFromTheBeginning) {
    AudioClip clip = constantClip(0.5f);
    AudioSource& s = source(&clip);
    s.play();
    frames(20);
    s.play();
    // 51 frames after the first play, well past the clip's 32, so it can still be playing only if
    // the second play began it anew.
    frames(31);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Playback, ChangingTheClipKeepsWhatIsSounding) {
    // A jump swaps the clip of the source the run loop plays on; the run sound must go on.
    AudioClip run = constantClip(0.5f, 1.0f, "run"), jump = constantClip(0.25f, 1.0f, "jump");
    AudioSource& s = source(&run);
    s.play();
    frames(4);
    // Changes only what the next `play()` will use; `playingClip()` keeps naming the clip that
    // sounds now.
    s.clip = &jump;
    frames(4);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.playingClip(), &run);
    // 4 + 4 + 24 = 32 frames, the full length of the run clip. The jump clip, at 16 frames, plays
    // no part in the timing.
    frames(24);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_EQ(s.playingClip(), &jump);
}

TEST_F(Playback, OneShotsOverlapCountAsPlayingAndEndByThemselves) {
    AudioClip shot = constantClip(0.25f);
    // With no clip of its own, this source can count as playing only through its one-shots.
    AudioSource& s = source(nullptr);
    s.loop = true;  // one-shots ignore it
    s.playOneShot(&shot);
    EXPECT_TRUE(s.isPlaying());
    frames(8);
    s.playOneShot(&shot, 0.5f);
    frames(1);
    EXPECT_EQ(audio.voiceCount(), 2u);
    frames(7);  // the first has run its 16 frames
    EXPECT_EQ(audio.voiceCount(), 1u);
    EXPECT_TRUE(s.isPlaying());
    // The second shot began 8 frames after the first and so ends at frame 24, even though the
    // source has `loop` set.
    frames(8);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(Playback, StopEndsTheClipAndEveryOneShot) {
    AudioClip clip = constantClip(1.0f);
    AudioSource& s = source(&clip);
    s.play();
    s.playOneShot(&clip);
    frames(2);
    ASSERT_EQ(audio.voiceCount(), 2u);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // The source reports silence straight after `stop()`; the voice count is checked after the
    // next frame.
    frames(1);
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Playback, VolumeIsClampedWhenSet) {
    // NaN needs its own row because it compares false with both bounds, so a plain clamp would let
    // it through. Here it must become 0.
    const struct {
        float in, out;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {2.0f, 1.0f},
                 {-60.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    AudioSource& s = source(nullptr);
    for (auto c : cases) {
        s.setVolume(c.in);
        EXPECT_EQ(s.volume(), c.out) << "set " << c.in;
    }
    AudioListener::setVolume(3.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::setVolume(-1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // The listener's volume is set through the class and not on a source, so full volume is put
    // back before the test ends.
    AudioListener::setVolume(1.0f);
}

TEST_F(Playback, PlayOnAwakeStartsWhenTheObjectWakesAndStopsWhenItIsHidden) {
    AudioClip clip = constantClip(1.0f);
    AudioSource& quiet = source(&clip, false);
    // The helper wakes new objects before returning, so this source is playing before any frame
    // has run.
    AudioSource& awake = source(&clip, true);
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_TRUE(awake.isPlaying());
    frames(1);
    EXPECT_EQ(audio.voiceCount(), 1u);

    awake.gameObject().setActive(false);
    EXPECT_FALSE(awake.isPlaying());
    awake.play();  // a hidden source cannot be played
    EXPECT_FALSE(awake.isPlaying());
    frames(1);
    EXPECT_EQ(audio.voiceCount(), 0u);
    awake.gameObject().setActive(true);  // wakes again and plays again
    EXPECT_TRUE(awake.isPlaying());
}

TEST_F(Playback, DeathSoundAddedAndPlayedInOneFrameStartsOnce) {
    // Added at run time with play-on-awake set, then played at once: waking up must not restart it.
    AudioClip clip = constantClip(0.5f);
    // Built by hand and not with `source()`, which would wake the object before `play()` is
    // called.
    auto& o = engine.create("Sounds");
    auto& s = o.addComponent<AudioSource>();
    s.clip = &clip;
    s.playOnAwake = true;
    s.play();
    // The length is counted from the explicit `play()`: 32 frames in all, with the waking falling
    // inside them.
    frames(31);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Playback, DestroyingTheObjectSilencesIt) {
    AudioClip clip = constantClip(1.0f);
    AudioSource& s = source(&clip);
    s.play();
    s.playOneShot(&clip);
    frames(1);
    ASSERT_EQ(audio.voiceCount(), 2u);
    engine.destroy(s.gameObject());
    // Destruction waits for the end of the first frame; the second gives the audio system a frame
    // without the object. The source reference must not be used after this.
    frames(2);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(Playback, SwitchedOffComponentIsSilenced) {
    AudioClip clip = constantClip(1.0f);
    AudioSource& s = source(&clip);
    s.play();
    frames(1);
    // A plain write that notifies no one, unlike `setActive`, so the silence is checked only after
    // a frame has run.
    s.enabled = false;
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0u);
}

// Sources start, end, start again and go in any order among many that never sound: each still
// runs its clip's whole length and no other's voice goes with it.
TEST_F(Playback, SourcesPlayedInAnyOrderEachRunTheirLength) {
    AudioClip clip = constantClip(0.25f);  // 16 frames
    std::vector<AudioSource*> s;
    for (int i = 0; i < 12; ++i) s.push_back(&source(&clip));
    // Only five of the twelve sources ever sound. Source 2 has a clip and a one-shot overlapping,
    // source 9 plays again after its end, and source 5 is destroyed midway.
    const struct {
        int source, frame;
        bool oneShot;
    } plays[] = {{9, 0, false}, {2, 3, false}, {11, 5, true}, {5, 7, false}, {2, 8, true}, {9, 20, false}, {0, 21, true}};
    const int gone = 5, goneAt = 10;  // destroyed while it sounds
    for (int f = 0; f < 40; ++f) {
        for (const auto& p : plays)
            if (p.frame == f) p.oneShot ? s[size_t(p.source)]->playOneShot(&clip) : s[size_t(p.source)]->play();
        if (f == goneAt) engine.destroy(s[gone]->gameObject());
        engine.frame(dt);
        size_t voices = 0;
        for (int i = 0; i < 12; ++i) {
            // The pointer to the destroyed source is dead once that frame ends, so it is skipped
            // from then on and adds nothing to the expected voices.
            if (i == gone && f >= goneAt) continue;
            // Works out the expected sounds from the table alone. A play at frame 3 has run 15
            // frames after frame 17 and still counts; after frame 18 it has run all 16 and does
            // not.
            size_t sounds = 0;
            for (const auto& p : plays)
                if (p.source == i && p.frame <= f && f - p.frame + 1 < 16) ++sounds;
            voices += sounds;
            EXPECT_EQ(s[size_t(i)]->isPlaying(), sounds > 0) << "source " << i << " after frame " << f;
        }
        // On the frame of the destruction the object goes only at the end, so its voice may still
        // be counted; the total is compared again from the next frame.
        if (f != goneAt) {
            EXPECT_EQ(audio.voiceCount(), voices) << "after frame " << f;
        }
    }
}

TEST_F(Playback, RunsOnRealTimeWhileTheGameIsPaused) {
    AudioClip clip = constantClip(0.5f);
    AudioSource& s = source(&clip);
    s.play();
    // Game time stands still from here, yet the clip must end after the same 32 frames.
    Time::setTimeScale(0.0f);
    frames(31);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

// A run without sound must not pay for making sounds, yet time them exactly as made ones.
int g_made = 0;
// Makes the samples for a promised clip and counts how often it is asked to. Its length must match
// the sample count promised in the test.
AudioClip halfSecond() {
    ++g_made;
    return AudioClip("HALF", std::vector<float>(AudioClip::sampleRate / 2, 0.5f));
}

struct SilentCase {
    const char* name;
    bool headless, mute;
};

class SilentPlayback : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentPlayback, TimesPromisedClipsByTheirLengthWithoutMakingThem) {
    // The counter is global and shared by both cases, so each starts it from zero.
    g_made = 0;
    // Gives the sample count up front and a function for the samples, so the length is known
    // without calling it: 22050 samples are 32 frames of 689.0625.
    const AudioClip clip("HALF", AudioClip::sampleRate / 2, halfSecond);
    Engine engine;
    engine.addSystem(AudioSystem::create(GetParam().headless, GetParam().mute));
    auto& s = engine.create("speaker").addComponent<AudioSource>();
    s.playOnAwake = false;
    engine.awakePending();
    s.clip = &clip;
    s.play();
    // Covers both ways of playing, since either one could trigger the making of the samples.
    s.playOneShot(&clip);
    for (int i = 0; i < 31; ++i) engine.frame(1.0f / 64.0f);  // 0.5 s = 32 frames of 1/64 s
    EXPECT_TRUE(s.isPlaying());
    engine.frame(1.0f / 64.0f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(clip.made());
    EXPECT_EQ(g_made, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SilentPlayback,
                         ::testing::Values(SilentCase{"headless", true, false}, SilentCase{"muted", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
