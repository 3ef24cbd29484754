// Sounds that land in the same frame must not pile up: the same clip started twice at once plays
// at twice its level, into the mixer's clipping.
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "game/world/EnemyHitPoints.hpp"
#include "game/world/EnemyMotor.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"

using namespace korvane;
using korvane::testing::EnemyFixture;

namespace {
// Builds on the enemy fixture with a real audio system, so the tests can count the voices playing
// at once. The clip lengths are part of the timing: the knock's 0.12 s has to end within the 12
// frames (0.2 s) between volleys, and the warning's 0.9 s within the 60 frames waited before a
// third kind appears.
struct FightSounds : EnemyFixture {
    kv::AudioClip knock{"knock", std::vector<float>(kv::AudioClip::samplesIn(0.12), 0.5f)};
    kv::AudioClip warning{"warning", std::vector<float>(kv::AudioClip::samplesIn(0.9), 0.5f)};
    kv::AudioSystem* audio = nullptr;
    FightSounds() {
        audio = &engine->addSystem(kv::AudioSystem::create(true, false));
        set(keys::CHOOSED_CHARACTER, 0);
    }
    kv::Prefab robot() {
        return {"Robot", [this](kv::Engine& e) -> kv::GameObject& {
                    auto& r = e.create("Robot");
                    r.setTag("Enemy");
                    r.layer = EnemyMotor::kEnemyLayer;
                    auto& points = r.addComponent<EnemyPoint>();
                    // High enough that no test kills the robot: three hits of 50 leave 850.
                    points.counter = 1000;
                    points.hitSound = &knock;
                    r.addComponent<kv::AudioSource>().playOnAwake = false;
                    return r;
                }};
    }
    kv::Prefab soundingPanel() {
        return {"Intro", [this](kv::Engine& e) -> kv::GameObject& {
                    kv::GameObject& p = introPanel().build(e);
                    auto& s = p.addComponent<kv::AudioSource>();
                    s.playOnAwake = false;
                    s.clip = &warning;
                    return p;
                }};
    }
};
}  // namespace

TEST(FightSounds, AVolleyLandingTogetherKnocksOnceAndTheNextVolleyAgain) {
    FightSounds f;
    kv::GameObject& r = worldClone(f.robot(), {0, 0, 20});
    f.frames(1);
    auto* points = r.getComponent<EnemyPoint>();
    // No frame runs between these two hits, so they count as simultaneous: both take their points
    // off, but only one knock may start.
    points->onTriggerEnter(f.tagged("fire"));
    points->onTriggerEnter(f.tagged("fire"));
    f.frames(1);
    EXPECT_EQ(f.audio->voiceCount(), 1u);
    f.frames(12);  // the next volley, 0.2 s later
    EXPECT_EQ(f.audio->voiceCount(), 0u);
    points->onTriggerEnter(f.tagged("fire"));
    f.frames(1);
    EXPECT_EQ(f.audio->voiceCount(), 1u);
    EXPECT_EQ(points->counter, 1000 - 3 * 50) << "every shot still hurts";
}

// With the scene's one knock voice, a volley landing on two robots at once knocks once as well.
TEST(FightSounds, AVolleyLandingOnTwoRobotsKnocksOnceOnTheScenesVoice) {
    FightSounds f;
    auto& voice = f.engine->create("HitKnock").addComponent<kv::AudioSource>();
    voice.playOnAwake = false;
    std::vector<EnemyPoint*> robots;
    for (float x : {-1.0f, 1.0f}) {
        kv::GameObject& r = worldClone(f.robot(), {x, 0, 20});
        // Both robots point at the same source, so the knock has to be held to one per frame
        // across robots and not just within each of them.
        r.getComponent<EnemyPoint>()->knockVoice = voice;
        robots.push_back(r.getComponent<EnemyPoint>());
    }
    f.frames(1);
    for (EnemyPoint* r : robots) r->onTriggerEnter(f.tagged("fire"));
    f.frames(1);
    EXPECT_EQ(f.audio->voiceCount(), 1u);
    EXPECT_TRUE(voice.isPlaying());
}

TEST(FightSounds, KindsIntroducedTogetherSoundOneWarningAndALaterOneItsOwn) {
    FightSounds f;
    f.addSpawner(f.soundingPanel());
    f.spawner->placeEnemy(0);
    f.spawner->placeEnemy(1);
    // Both panels appear within this one frame, so two children share a single warning.
    f.frames(1);
    ASSERT_EQ(f.introParent->childCount(), 2u);
    EXPECT_EQ(f.audio->voiceCount(), 1u);
    // 60 frames are 1 s, just over the clip's 0.9 s. Played at the slowed 5 % the warning would
    // still be sounding here, so its end also shows that audio does not follow the game's
    // slowdown.
    f.frames(60);  // the first warning has ended; the panels are still up at 5 % speed
    EXPECT_EQ(f.audio->voiceCount(), 0u);
    f.spawner->placeEnemy(2);
    f.frames(1);
    EXPECT_EQ(f.introParent->childCount(), 3u);
    EXPECT_EQ(f.audio->voiceCount(), 1u);
}
