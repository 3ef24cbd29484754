/*
 * Checks the robot's model, the follow camera, the camera shake and the sound manager, each on a
 * scene built for that one test. The usual order is to create the objects, set the component's
 * fields, call awakePending, and then advance frames before looking at the result. Stored keys and
 * the motor's state are set before the component that depends on them is created. The damping
 * check needs no scene and calls its function directly.
 */
#include <gtest/gtest.h>

#include "MotorFixture.hpp"
#include "game/player/CameraFollow.hpp"
#include "game/player/CameraShake.hpp"
#include "game/player/SoundManager.hpp"
#include "game/player/mycharacter.hpp"
#include "game/state/SceneNames.hpp"
#include "game/audio/GameClips.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/render/Camera.hpp"

using namespace korvane;
using korvane::testing::MotorFixture;

namespace {
// A model with the upgrade parts of the real robots: two "Level1", one "Level2", two "Level3".
kv::Prefab partsModel(std::string name) {
    // The name is captured by value because the factory runs later, when the argument of
    // partsModel no longer exists.
    return {name, [name](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& root = e.create(name);
                for (const char* tag : {"Level1", "Level1", "Level2", "Level3", "Level3"}) e.create(tag, &root).setTag(tag);
                return root;
            }};
}
// Counts direct children only, adding one for each that carries the tag and is switched on itself.
int shown(kv::GameObject& model, const char* tag) {
    int n = 0;
    for (auto* c : model.children()) n += c->compareTag(tag) && c->activeSelf();
    return n;
}
}  // namespace

TEST(Rig, TheChosenModelShowsThePartsOfItsLevel) {
    // Parts of one level back stay on, so level 3 drops the "Level1" parts but keeps "Level2".
    // Level 0 matches no rule and leaves all five parts showing.
    const struct {
        int level, level1, level2, level3;
    } cases[] = {{1, 2, 0, 0}, {2, 2, 1, 0}, {3, 0, 1, 2}, {0, 2, 1, 2}};
    for (auto c : cases) {
        MotorFixture f;
        set(keys::CHOOSED_CHARACTER, 1);
        set(keys::RobotLevel(2), c.level);
        auto& holder = f.engine->create("Holder");
        auto& character = holder.addComponent<mycharacter>();
        // The stored choice counts from zero and the level key from one: choice 1 picks "B", and
        // its level is stored under RobotLevel(2).
        character.CharacterList = {partsModel("A"), partsModel("B"), partsModel("C")};
        character.parentChar = &holder;
        f.engine->awakePending();
        f.frames(1);
        ASSERT_TRUE(character.choosedCharacter);
        kv::GameObject& model = *character.choosedCharacter;
        EXPECT_EQ(model.name, "B") << "the clone keeps the template's name";
        EXPECT_EQ(shown(model, "Level1"), c.level1) << "level " << c.level;
        EXPECT_EQ(shown(model, "Level2"), c.level2) << "level " << c.level;
        EXPECT_EQ(shown(model, "Level3"), c.level3) << "level " << c.level;
    }
}

// The same v goes into each call, since the damping carries its speed there from step to step. 240
// steps make four seconds, eight times the smoothing time, which is long enough to come within a
// thousandth of the target. Each step may neither fall back nor pass 10.
TEST(Rig, SmoothDampSettlesWithoutOvershoot) {
    glm::vec3 v(0), p(0, 0, 0);
    const glm::vec3 target(0, 0, 10);
    float last = 0;
    for (int i = 0; i < 240; ++i) {
        p = CameraFollow::smoothDamp(p, target, v, 0.5f, 1.0f / 60);
        EXPECT_GE(p.z, last);
        EXPECT_LE(p.z, 10.0f);
        last = p.z;
    }
    EXPECT_NEAR(p.z, 10.0f, 1e-3);
}

TEST(Rig, CameraWidensToThirtyFiveAndSettlesByLevel) {
    // Both the level and the active boot push posZ outwards: level 5 alone gives 5, and the boot
    // adds 2 more.
    const struct {
        int level;
        bool boot;
        float posZ;
    } cases[] = {{1, false, 3}, {5, false, 5}, {5, true, 7}};
    for (auto c : cases) {
        MotorFixture f;
        f.setLevel(c.level);
        f.motor->SSActive = c.boot;
        auto& rig = f.engine->create("Rig");
        rig.transform().setLocalPosition({0, 4, -9});
        auto& follow = rig.addComponent<CameraFollow>();
        auto& cam = f.engine->create("Camera", &rig);
        cam.setTag(tags::MainCamera);
        cam.addComponent<kv::Camera>();
        f.engine->awakePending();
        // Two seconds give the zoom time to reach its end value, so the checks see the settled
        // state and not a step on the way.
        f.frames(120);
        EXPECT_FLOAT_EQ(follow.zoom, 35) << c.level;
        EXPECT_FLOAT_EQ(follow.posZ, c.posZ) << c.level;
        EXPECT_FLOAT_EQ(kv::Camera::main()->fieldOfView, 35) << c.level;
    }
}

TEST(Rig, AShakeJittersForItsDurationThenRestores) {
    MotorFixture f;
    auto& rig = f.engine->create("Rig");
    auto& cam = f.engine->create("Camera", &rig);
    cam.transform().setLocalPosition({0, 0, 0.5f});
    auto& shake = cam.addComponent<CameraShake>();
    f.engine->awakePending();
    f.frames(1);
    shake.startRoutine(shake.Shake(0.3f, 0.3f));
    int moved = 0;
    for (int i = 0; i < 30; ++i) {
        f.frames(1);
        // Counts the frames in which the camera is away from its resting place. A shake of 0.3 s
        // covers about 18 frames, so 16 to 19 leaves room for rounding at either end, and the rest
        // of the 30 frames must show the exact starting position.
        moved += cam.transform().localPosition() != glm::vec3(0, 0, 0.5f);
        // The sideways offset may reach twice the 0.3 passed in, and depth must not change at all.
        EXPECT_LE(std::abs(cam.transform().localPosition().x), 0.6f + 1e-5f);
        EXPECT_FLOAT_EQ(cam.transform().localPosition().z, 0.5f);
    }
    EXPECT_GE(moved, 16);
    EXPECT_LE(moved, 19);
    EXPECT_EQ(cam.transform().localPosition(), glm::vec3(0, 0, 0.5f));
}

TEST(Rig, AJumpWhileTheRunSoundPlaysSwapsTheClipButStartsNothing) {
    MotorFixture f;
    auto& sounds = f.engine->create("SoundsTest");
    auto& source = sounds.addComponent<kv::AudioSource>();
    // Keeps the source silent on waking, so the sound checked below can only come from PlaySound.
    source.playOnAwake = false;
    auto& manager = sounds.addComponent<SoundManager>();
    const auto& library = gameClips();
    manager.soundsRun = {library.clip(clips::RUN), library.clip(clips::DEATH)};
    manager.soundJump = {library.clip(clips::JUMP)};
    f.engine->awakePending();
    f.frames(1);
    manager.PlaySound("RUN");
    source.loop = true;
    ASSERT_TRUE(source.isPlaying());
    manager.PlaySound("JUMP");
    // The source's clip and the clip being heard are separate things here: the first changes to
    // the jump at once, while the second stays the run sound.
    EXPECT_EQ(source.clip, library.clip(clips::JUMP));
    EXPECT_FALSE(source.loop);
    EXPECT_EQ(source.playingClip(), library.clip(clips::RUN)) << "no one-shot over the playing run loop";
    manager.soundJump.clear();
    manager.PlaySound("JUMP");  // nothing to draw from: nothing happens
    EXPECT_EQ(source.clip, library.clip(clips::JUMP));
}

// Flapping presses jump every few frames: each press restarts the jump instead of adding a copy
// (copies added up past the mixer's knee), and a spike's clang on the same voice is not cut.
TEST(Rig, FlappingRestartsTheJumpOnItsVoiceAndLeavesTheClangSounding) {
    MotorFixture f;
    auto& audio = f.engine->addSystem(kv::AudioSystem::create(true, false));
    auto& sounds = f.engine->create("SoundsTest");
    sounds.addComponent<kv::AudioSource>().playOnAwake = false;
    auto& manager = sounds.addComponent<SoundManager>();
    const auto& library = gameClips();
    manager.soundJump = {library.clip(clips::JUMP)};
    manager.hurtClip = library.clip(clips::JUMP);  // as long as a jump: it must outlive the flaps below
    f.engine->awakePending();
    f.frames(1);
    // The voice is ready after waking and one frame. The test stops here if it is absent, because
    // the last check dereferences it.
    ASSERT_TRUE(manager.jumpVoice);
    manager.hurtSound();
    for (int frame = 0; frame < 24; ++frame) {
        // Presses fall on frames 0, 6, 12 and 18, each while the jump before it is still sounding.
        if (frame % 6 == 0) manager.PlaySound(clips::JUMP);
        f.frames(1);
        SCOPED_TRACE(frame);
        // Up to frame 13 both sounds must be heard. Later the clang may run out, so only the upper
        // limit still holds.
        if (frame < 14) EXPECT_EQ(audio.voiceCount(), 2u) << "the clang and one jump, however many presses";
        else EXPECT_LE(audio.voiceCount(), 2u);
    }
    EXPECT_EQ(manager.jumpVoice->playingClip(), library.clip(clips::JUMP));
}
