#include <gtest/gtest.h>

#include "game/audio/GameClips.hpp"
#include "game/common/GameMixer.hpp"

#include <filesystem>

#include "game/player/ActivatedSkills.hpp"
#include "game/player/CameraShake.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/player/SoundManager.hpp"
#include "game/run/GameManager.hpp"
#include "game/run/PauseControls.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/scenes/gameplay/RunSceneParts.hpp"
#include "game/scenes/gameplay/TrackTiles.hpp"
#include "game/world/theme.hpp"
#include "game/world/GroundManager.hpp"
#include "game/world/slowTime.hpp"
#include "platform/core/Time.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "tests/game/SlotTree.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"

using namespace korvane;
using korvane::testing::at;

namespace {
// The real run scene, for a returning player: every enemy has been introduced, so no panel
// slows these runs down.
struct RunScene : korvane::testing::HeadlessGame {
    explicit RunScene(unsigned long long seed, std::vector<std::pair<std::string, std::string>> sets = {},
                      std::vector<ScriptedAction> presses = {})
        : HeadlessGame(seed, returning(std::move(sets)), std::move(presses)) {}
    static std::vector<std::pair<std::string, std::string>> returning(
        std::vector<std::pair<std::string, std::string>> sets) {
        for (const KeyInfo& k : allKeys())
            if (k.name.starts_with("SHOW_NOTIF_")) sets.emplace_back(std::string(k.name), "3");
        return sets;
    }
    PlayerMotor& robot() { return *game->engine().findComponentIncludingInactive<PlayerMotor>(); }
    // The track alone: what kills the robot is then a gap, a crate or a trap. The spawner starts
    // first (one frame), so the introductions a test opens by hand still find the run controller.
    void withoutEnemies() {
        frames(1);
        if (auto* spawner = game->engine().findComponent<EnemySpawn>()) spawner->enabled = false;
    }
};
}  // namespace

TEST(RunScene, WithoutInputOrEnemiesTheRobotDiesWithinAMinuteAndTheRunEnds) {
    int gapDeaths = 0;
    for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull, 5ull, 6ull, 7ull, 8ull}) {
        RunScene s(seed);
        s.withoutEnemies();
        int frame = 0;
        while (!s.robot().died && frame < 3600) {
            s.frames(1);
            ++frame;
        }
        EXPECT_TRUE(s.robot().died) << "seed " << seed;
        // A robot that went down a gap died through the kill zone's slow motion.
        if (s.robot().transform().position().y < -2.0f) {
            bool slowed = false;
            for (auto* o : s.game->engine().objects())
                if (auto* zone = o->getComponent<slowTime>()) slowed |= zone->slowPlay;
            EXPECT_TRUE(slowed) << "seed " << seed;
            ++gapDeaths;
        }
        s.frames(300);
        ASSERT_NE(GameManager::instance, nullptr);
        EXPECT_TRUE(GameManager::instance->gameOverUI->activeSelf()) << "seed " << seed;
    }
    EXPECT_GT(gapDeaths, 0) << "some seed should meet a gap first";
}

// Level 3 starts with a long run on the ground, so the robot reaches its first gap already
// falling fast; whatever the frame time, the kill zone below must catch it.
TEST(RunScene, AFastFallIntoAGapDiesAtEveryFrameTime) {
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 120}) {
        RunScene s(5, {{"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", "3"}});
        for (float t = 0; t < 60 && !s.robot().died; t += dt) s.frames(1, dt);
        EXPECT_TRUE(s.robot().died) << "dt " << dt;
        EXPECT_GT(s.robot().transform().position().y, -100.0f) << "dt " << dt;
    }
}

TEST(RunScene, EscapePausesAndResumesAsThePauseControlsDo) {
    RunScene s(3, {}, {{"Escape", 20, 20}, {"Escape", 40, 40}});
    s.steps(25);
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(kv::Time::timeScale(), 0.0f);
    EXPECT_TRUE(GameManager::instance->countPaused);
    const float z = s.robot().transform().position().z;
    s.steps(10);
    EXPECT_FLOAT_EQ(s.robot().transform().position().z, z) << "paused";
    s.steps(10);
    EXPECT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameManager::instance->countPaused);
    EXPECT_GT(s.robot().transform().position().z, z);
}

// Once the robot has died the run is over: the pause button goes at once, and neither it nor
// Escape freezes the explosion or holds back the comeback offer behind a paused run screen.
TEST(RunScene, ADeadRobotsRunCannotBePaused) {
    for (const char* press : {"Escape", "pauseGame"}) {
        SCOPED_TRACE(press);
        RunScene s(3, {{"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", "4"}}, {{press, 20, 20}});
        s.steps(2);
        s.robot().died = true;
        s.steps(30);  // pressed within the explosion's first second
        EXPECT_EQ(kv::Time::timeScale(), 1.0f);
        GameManager& gm = *GameManager::instance;
        EXPECT_FALSE(gm.runHeldBy(RunHold::Player));
        s.steps(60);
        EXPECT_TRUE(gm.ComebackSection->activeSelf()) << "the comeback offer did not come";
    }
}

TEST(RunScene, TheComebackOfferCountsDownOnItsFourthChild) {
    RunScene s(3, {{"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", "4"}});
    s.frames(2);
    s.robot().died = true;
    s.frames(80);
    GameManager& gm = *GameManager::instance;
    ASSERT_TRUE(gm.ComebackSection->activeSelf());
    auto* countdown = at(*gm.ComebackSection, ComebackChild::Countdown).getComponent<kv::Text>();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->text, "3");
    s.frames(60);
    EXPECT_EQ(countdown->text, "2");
    EXPECT_EQ(gm.comebackPrice->text, "400");
}

TEST(RunScene, LevelTenFreezesOnTheBootAnnouncementUntilItIsClosed) {
    RunScene s(3, {{"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", "9"}});
    s.frames(2);
    GameManager& gm = *GameManager::instance;
    gm.countDistance = 645.0f;
    s.frames(2);
    ASSERT_EQ(gm.dificultLevel, 10);
    EXPECT_TRUE(gm.countPaused);
    auto* skills = gm.gameObject().getComponent<ActivatedSkills>();
    ASSERT_NE(skills, nullptr);
    s.frames(50);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f) << "a second passes before the panel";
    s.frames(15);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.0f);
    ASSERT_TRUE(skills->notificationWingsActivated->activeSelf());
    EXPECT_EQ(skills->Title->text, "Magic Boot Activated!");
    kv::GameObject& icons = at(*skills->notificationWingsActivated, SkillPanelChild::Icons);
    EXPECT_TRUE(at(icons, SkillIconsChild::Boot).activeSelf());
    EXPECT_FALSE(at(icons, SkillIconsChild::Wings).activeSelf());
    const float frozen = gm.countDistance;
    s.frames(100);
    EXPECT_FLOAT_EQ(gm.countDistance, frozen);
    auto* ui = s.game->engine().system<kv::UiSystem>();
    kv::Button* close = ui->findButtonFor("closeNotif");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(ui->click(*close));
    s.frames(2);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm.countPaused);
    EXPECT_GT(gm.countDistance, frozen);
    EXPECT_FALSE(skills->notificationWingsActivated->activeSelf());
}

// ---- The player's pause beside the panels that hold the run --------------------------------

namespace {
kv::GameObject& pauseObject(RunScene& s) { return *s.engine().findComponent<PauseControls>()->controls; }
bool pauseControlsShown(RunScene& s) { return pauseObject(s).activeInHierarchy(); }
bool pausedViewShown(RunScene& s) { return at(pauseObject(s), PauseChild::Paused).activeInHierarchy(); }
bool clickShown(RunScene& s, const char* operation) {
    auto* ui = s.engine().system<kv::UiSystem>();
    kv::Button* b = ui->findButtonFor(operation);
    return b && ui->click(*b);
}
}  // namespace

// Whichever comes first, the player's pause or the panel, the panel owns the freeze while it is
// up: no pause label or ">" behind it, no way to resume at full speed, and a stray toggle (a
// focus loss, a script) changes nothing. A pause taken first is still there when the panel goes.
TEST(RunScene, APauseAndAPanelInEitherOrderLeaveTheFreezeToThePanel) {
    enum Panel { Introduction, EndPanel };
    const struct {
        Panel panel;
        bool pausedFirst;
        float heldScale;
    } cases[] = {{Introduction, true, 0.05f}, {Introduction, false, 0.05f}, {EndPanel, true, 0.0f}, {EndPanel, false, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.panel == Introduction ? "introduction" : "end panel")
                                        << (c.pausedFirst ? ", paused first" : ", panel first"));
        RunScene s(3);
        s.steps(30);
        GameManager& gm = *GameManager::instance;
        auto* spawner = s.engine().findComponent<EnemySpawn>();
        // The same frame: the press comes with the input, the panel later in the frame's updates.
        if (c.pausedFirst) {
            ASSERT_TRUE(clickShown(s, "pauseGame"));
        }
        if (c.panel == Introduction) {
            spawner->SmallEnemyIntro1();
        } else {
            gm.endPanelShow();
        }
        if (!c.pausedFirst) {
            s.steps(1);
            EXPECT_FALSE(clickShown(s, "pauseGame")) << "no pause control beside the panel";
        }
        gm.pauseGame();
        for (int i = 0; i < 150; ++i) {
            s.steps(1);
            ASSERT_FALSE(pauseControlsShown(s)) << "frame " << i;
            ASSERT_FLOAT_EQ(kv::Time::timeScale(), c.heldScale) << "frame " << i;
            ASSERT_TRUE(gm.countPaused);
        }
        if (c.panel == EndPanel) {
            ASSERT_TRUE(clickShown(s, "endPanelHide"));
            s.steps(2);
            EXPECT_EQ(s.engine().activeScene().name, "EndGame");
            EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
            EXPECT_FLOAT_EQ(kv::AudioListener::volume(), 1.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(kv::AudioListener::volume(), 1.0f) << "an introduction's warning is heard";
        ASSERT_TRUE(clickShown(s, "closeNotifDesc"));
        s.steps(2);
        EXPECT_TRUE(pauseControlsShown(s));
        EXPECT_EQ(pausedViewShown(s), c.pausedFirst);
        EXPECT_FLOAT_EQ(kv::Time::timeScale(), c.pausedFirst ? 0.0f : 1.0f);
        EXPECT_EQ(gm.countPaused, c.pausedFirst);
        if (!c.pausedFirst) continue;
        ASSERT_TRUE(clickShown(s, "pauseGame")) << "the player's own > gives the run back";
        s.steps(1);
        EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
        EXPECT_FALSE(pausedViewShown(s));
    }
}

// The game goes to the background while an introduction is up. The run goes on beneath it at 5 %
// speed, and the panel, shut by OK or going by itself after its seconds, gave the run back at full
// speed: a player away for a minute or two came back to a game over. Now the run stays paused once
// the panel has gone, until the player's own ">".
TEST(RunScene, GoingToTheBackgroundUnderAnIntroductionLeavesTheRunPausedWhenItGoes) {
    for (const bool byOk : {true, false}) {
        SCOPED_TRACE(byOk ? "closed by OK" : "gone by itself");
        RunScene s(3, {}, {{"loseFocus", 40, 40}});
        s.steps(30);
        GameManager& gm = *GameManager::instance;
        auto* spawner = s.engine().findComponent<EnemySpawn>();
        spawner->SmallEnemyIntro1();
        s.steps(200);  // the focus goes at frame 40; OK arms a moment after the panel opens
        ASSERT_TRUE(spawner->introOpen());
        if (byOk) {
            ASSERT_TRUE(clickShown(s, "closeNotifDesc"));
        }
        // Four seconds of the run's time at 5 % speed, and a little more.
        for (int f = 0; f < 5000 && spawner->introOpen(); ++f) s.steps(1);
        ASSERT_FALSE(spawner->introOpen());
        s.steps(2);
        const float distance = gm.countDistance;
        s.steps(120);
        EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.0f);
        EXPECT_TRUE(pausedViewShown(s));
        EXPECT_FLOAT_EQ(gm.countDistance, distance);
        EXPECT_FALSE(s.robot().died);
        ASSERT_TRUE(clickShown(s, "pauseGame")) << "the player's > gives the run back";
        s.steps(2);
        EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    }
}

// Level 10's announcement waits a second of game time before it opens. A pause pressed on the
// frame of the level-up must keep its ">" at hand, or nothing would ever move again; once open,
// the announcement holds the run alone.
TEST(RunScene, APauseAsLevelTenArrivesKeepsItsResumeAndTheAnnouncementStillOpens) {
    RunScene s(3, {{"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", "9"}});
    s.withoutEnemies();
    s.steps(2);
    GameManager& gm = *GameManager::instance;
    auto* skills = gm.gameObject().getComponent<ActivatedSkills>();
    gm.countDistance = gm.distanceToNextLevel;
    ASSERT_TRUE(clickShown(s, "pauseGame"));
    s.steps(1);
    ASSERT_EQ(gm.dificultLevel, 10);
    s.steps(120);
    EXPECT_TRUE(pausedViewShown(s));
    ASSERT_TRUE(clickShown(s, "pauseGame"));
    s.steps(30);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_TRUE(gm.countPaused) << "the announcement's second still stops the distance";
    s.steps(40);
    ASSERT_TRUE(skills->notificationWingsActivated->activeInHierarchy());
    EXPECT_FALSE(pauseControlsShown(s));
    EXPECT_FALSE(clickShown(s, "pauseGame"));
    gm.pauseGame();
    s.steps(5);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.0f);
    const float frozen = gm.countDistance;
    s.steps(30);
    EXPECT_FLOAT_EQ(gm.countDistance, frozen);
    ASSERT_TRUE(clickShown(s, "closeNotif"));
    s.steps(2);
    EXPECT_TRUE(pauseControlsShown(s));
    EXPECT_FALSE(pausedViewShown(s));
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_GT(gm.countDistance, frozen);
}

// An introduction slows the run enough for level 10's second to pass, so the announcement can
// open over it. Closing the announcement must leave the introduction's slow run, and once both
// have gone the run is simply running: no paused view left over from either.
TEST(RunScene, AnAnnouncementOverAnIntroductionGivesTheRunBackOnlyWhenBothHaveGone) {
    RunScene s(3, {{"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", "9"}});
    s.steps(2);
    GameManager& gm = *GameManager::instance;
    auto* skills = gm.gameObject().getComponent<ActivatedSkills>();
    gm.countDistance = gm.distanceToNextLevel;
    s.steps(1);
    ASSERT_EQ(gm.dificultLevel, 10);
    s.engine().findComponent<EnemySpawn>()->SmallEnemyIntro2();
    for (int i = 0; i < 2000 && !skills->notificationWingsActivated->activeInHierarchy(); ++i) s.steps(1);
    ASSERT_TRUE(skills->notificationWingsActivated->activeInHierarchy());
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.0f);
    ASSERT_TRUE(clickShown(s, "closeNotif"));
    s.steps(2);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.05f) << "the introduction is still up";
    EXPECT_TRUE(gm.countPaused);
    EXPECT_FALSE(pauseControlsShown(s));
    ASSERT_TRUE(clickShown(s, "closeNotifDesc"));
    s.steps(2);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm.countPaused);
    EXPECT_TRUE(pauseControlsShown(s));
    EXPECT_FALSE(pausedViewShown(s));
    EXPECT_TRUE(at(pauseObject(s), PauseChild::PauseButton).activeInHierarchy());
}

// The end panel pauses the run itself; its button must lead to an end scene that runs, with sound.
TEST(RunScene, TheEndPanelOwnsItsPauseAndItsButtonResumes) {
    RunScene s(3);
    s.steps(2);
    GameManager& gm = *GameManager::instance;
    gm.endPanelShow();
    s.steps(1);
    auto* ui = s.game->engine().system<kv::UiSystem>();
    kv::Button* resume = ui->findButtonFor("pauseGame");
    EXPECT_EQ(resume, nullptr) << "no pause control beside the end panel";
    if (resume) ui->click(*resume);
    s.steps(5);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 0.0f);
    ASSERT_TRUE(ui->click(*ui->findButtonFor("endPanelHide")));
    s.steps(2);
    EXPECT_EQ(s.game->engine().activeScene().name, "EndGame");
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(kv::AudioListener::volume(), 1.0f);
}

TEST(RunScene, TheGameOverPanelsRestartButtonStartsANewRun) {
    RunScene s(5);
    s.frames(2);
    s.robot().died = true;
    s.frames(70);
    kv::Ref<GameManager> first = *GameManager::instance;
    ASSERT_TRUE(first->gameOverUI->activeSelf());
    auto* ui = s.game->engine().system<kv::UiSystem>();
    EXPECT_EQ(ui->findButtonFor("ComeBack"), nullptr) << "no comeback at level 1";
    kv::Button* restart = ui->findButtonFor("RestartLevel");
    ASSERT_NE(restart, nullptr);
    ASSERT_TRUE(ui->click(*restart));
    s.frames(2);
    EXPECT_FALSE(first) << "the run scene was reloaded";
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_FALSE(s.robot().died);
    EXPECT_FALSE(GameManager::instance->gameOverUI->activeSelf());
    EXPECT_EQ(get(keys::COUNT_RESTART_BUTTON), 1);
    EXPECT_EQ(get(keys::COME_BACK), "Normal");
}

TEST(RunScene, TheFinishGateEndsTheGameAndTheEndSceneCountsIt) {
    RunScene s(6, {{"COME_BACK", "Normal"}, {"FIRST_LEVEL", "30"}});
    s.frames(2);
    GameManager& gm = *GameManager::instance;
    gm.countDistance = 9065;
    s.frames(2);
    ASSERT_EQ(gm.dificultLevel, 31);
    // Carry the robot over the last tiles to the finish gate; from there it runs by itself.
    PlayerMotor& robot = s.robot();
    for (int i = 0; i < 4000 && !robot.endGamePlayer; ++i) {
        auto& t = robot.transform();
        t.setPosition({0, 2, t.position().z + 0.5f});
        robot.moveVector.y = 0;
        s.frames(1);
        ASSERT_FALSE(robot.died) << "frame " << i;
    }
    ASSERT_TRUE(robot.endGamePlayer) << "the gate's trigger was reached";
    for (int i = 0; i < 3000 && !gm.endAllPanel; ++i) s.frames(1);
    ASSERT_TRUE(gm.endAllPanel);
    kv::GameObject* panel = s.game->engine().findWithTag(tags::CheckpointPanel);
    ASSERT_NE(panel, nullptr);
    auto* ui = s.game->engine().system<kv::UiSystem>();
    kv::Button* next = ui->findButtonFor("endPanelHide");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(ui->click(*next));
    s.frames(2);
    EXPECT_EQ(s.game->engine().activeScene().name, "EndGame");
    EXPECT_EQ(get(keys::COUNT_FINISHED), 1);
    EXPECT_FLOAT_EQ(kv::Time::timeScale(), 1.0f);
    kv::Button* again = ui->findButtonFor("PlayGame");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(ui->click(*again));
    s.frames(2);
    EXPECT_EQ(s.game->engine().activeScene().name, "GamePlay");
}

TEST(RunScene, AFirstLaunchPlaysAtQualityZero) {
    kv::QualitySettings::setQualityLevel(2);  // left over from an earlier game in this process
    RunScene s(4);
    s.frames(2);
    EXPECT_FALSE(has(keys::Graphic)) << "nothing stores a quality before the player picks one";
    EXPECT_EQ(kv::QualitySettings::qualityLevel(), 0);
}

// From level 10 the robot flies on a count of flaps; the player must see how many are left.
TEST(RunScene, TheFlightDisplayShowsFromLevelTenWithTheFlapsLeft) {
    for (int level : {5, 12, 22}) {
        RunScene s(4, {{"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", std::to_string(level)}});
        s.frames(30);
        kv::GameObject* display = s.robot().haveSpell.empty() ? nullptr : s.robot().haveSpell[0].get();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->activeInHierarchy(), level >= 10) << "level " << level;
        if (level < 10) continue;
        kv::GameObject* count = display->child(4)->child(0)->child(0);
        EXPECT_EQ(count->activeInHierarchy(), level < 20) << "level " << level;
        if (level < 20) {
            EXPECT_EQ(count->getComponent<kv::Text>()->text, std::to_string(s.robot().countFly) + "x");
        }
    }
}

// Enemy introductions pause the run and its sound; these tests listen to the robot alone.
std::vector<std::pair<std::string, std::string>> withoutIntroductions(std::vector<std::pair<std::string, std::string>> sets) {
    for (const char* k : {"SHOW_NOTIF_SMALL_ENEMY_1", "SHOW_NOTIF_SMALL_ENEMY_2", "SHOW_NOTIF_SMALL_ENEMY_3",
                          "SHOW_NOTIF_SMALL_ENEMY_4", "SHOW_NOTIF_SMALL_ENEMY_5", "SHOW_NOTIF_SMALL_ENEMY_6",
                          "SHOW_NOTIF_ENEMY_2", "SHOW_NOTIF_ENEMY_3", "SHOW_NOTIF_ENEMY_ROBO_1", "SHOW_NOTIF_ENEMY_ROBO_2",
                          "SHOW_NOTIF_ENEMY_ROBO_3"})
        sets.emplace_back(k, "2");
    return sets;
}

// Footsteps loop while the robot runs; a jump from the ground must still be heard over them.
TEST(RunScene, AJumpFromTheGroundIsHeardOverTheFootsteps) {
    RunScene s(3, withoutIntroductions({{"CURRENT_LEVEL", "3"}}), {{"W", 90, 90}, {"Up", 200, 200}});
    auto* audio = s.game->engine().system<kv::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    for (int press : {90, 200}) {
        s.steps(press - s.game->framesRun() - 1);
        ASSERT_TRUE(s.robot().controller->isGrounded()) << "frame " << press;
        const size_t before = audio->voiceCount();
        s.steps(2);
        EXPECT_GT(s.robot().moveVector.y, 0.0f) << "the robot jumped at frame " << press;
        EXPECT_EQ(audio->voiceCount(), before + 1) << "a voice for the jump at frame " << press;
    }
}

// The footsteps, the jump and the touchdown each have a voice: a landing knocks once, on its own
// voice, while the footsteps start again beside it; a double jump lands once too.
TEST(RunScene, ALandingIsHeardOnceBesideTheFootsteps) {
    const struct {
        const char* how;
        std::vector<ScriptedAction> presses;
    } cases[] = {{"a jump", {{"W", 90, 90}}}, {"a double jump", {{"W", 90, 90}, {"W", 110, 110}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        RunScene s(3, withoutIntroductions({{"CURRENT_LEVEL", "3"}}), c.presses);
        s.withoutEnemies();
        s.steps(89);
        auto* sounds = s.game->engine().findComponent<SoundManager>();
        ASSERT_NE(sounds, nullptr);
        ASSERT_TRUE(sounds->landVoice && sounds->audioSource && sounds->jumpVoice);
        ASSERT_TRUE(s.robot().controller->isGrounded());
        EXPECT_FALSE(sounds->landVoice->isPlaying()) << "running is no landing";
        int landings = 0, airborne = 0;
        bool footstepsAtTouchdown = false;
        for (int frame = 0; frame < 150 && !s.robot().died; ++frame) {
            const bool wasSounding = sounds->landVoice->isPlaying();
            s.steps(1);
            airborne += !s.robot().controller->isGrounded();
            if (sounds->landVoice->isPlaying() && !wasSounding) {
                ++landings;
                EXPECT_TRUE(s.robot().controller->isGrounded());
                footstepsAtTouchdown = sounds->audioSource->isPlaying();
            }
        }
        EXPECT_GT(airborne, 20) << "the robot flew";
        EXPECT_EQ(landings, 1);
        EXPECT_TRUE(footstepsAtTouchdown);
        EXPECT_NE(sounds->landVoice.get(), sounds->jumpVoice.get());
        EXPECT_NE(sounds->landVoice.get(), sounds->audioSource.get());
    }
}

// A spike's wear is felt as well as read off the bar: the view jolts and a clang sounds.
TEST(RunScene, ASpikesWearShakesTheViewAndSounds) {
    RunScene s(2, withoutIntroductions({}));
    s.frames(10);
    kv::Engine& e = s.game->engine();
    kv::GameObject& spike = e.create("Spike");
    spike.setTag(tags::Urban_trace);
    spike.transform().setLocalPosition(s.robot().transform().position() + glm::vec3(0, 0, 2));
    auto& box = spike.addComponent<kv::BoxCollider>();
    box.isTrigger = true;
    box.size = {3, 2, 1};
    e.awakePending();
    auto* shake = e.findComponent<CameraShake>();
    ASSERT_NE(shake, nullptr);
    const glm::vec3 rest = shake->transform().localPosition();
    auto* audio = e.system<kv::AudioSystem>();
    const size_t voices = audio->voiceCount();
    bool jolted = false, clanged = false;
    for (int i = 0; i < 40; ++i) {
        s.frames(1);
        jolted |= shake->transform().localPosition() != rest;
        clanged |= audio->voiceCount() > voices;
    }
    EXPECT_LT(s.robot().Healthbar->fillAmount, 1.0f) << "the spike wore the robot";
    EXPECT_TRUE(jolted);
    EXPECT_TRUE(clanged);
}

// Making the game's sounds costs more than a frame; a run that cannot be heard must not pay it,
// however many sounds it plays (music, footsteps, jumps, the death and the game-over music).
TEST(RunScene, AHeadlessRunPlaysItsSoundsWithoutMakingThem) {
    const size_t madeBefore = gameClips().madeCount();
    RunScene s(3, withoutIntroductions({{"CURRENT_LEVEL", "3"}}), {{"W", 90, 90}, {"Up", 200, 200}});
    s.steps(240);
    s.robot().died = true;
    s.frames(200);
    size_t playing = 0;
    for (const kv::AudioSource* a : kv::AudioSource::all()) playing += a->isPlaying();
    EXPECT_GT(playing, 0u);
    EXPECT_EQ(gameClips().madeCount(), madeBefore);
}

TEST(RunScene, AtDeathTheRunScreenStaysAMomentBeforeThePanels) {
    RunScene s(2, withoutIntroductions({}));
    s.frames(10);
    GameManager& gm = *GameManager::instance;
    s.robot().died = true;
    s.frames(30);
    EXPECT_TRUE(gm.gamePlayUi->activeSelf()) << "half a second after the death";
    s.frames(45);
    EXPECT_FALSE(gm.gamePlayUi->activeSelf()) << "the panels have come";
}

TEST(RunScene, TheGameOverMusicTakesOverFromTheRunMusic) {
    RunScene s(2, withoutIntroductions({}));
    s.frames(10);
    kv::AudioSource* runMusic = s.game->engine().find("Music")->getComponent<kv::AudioSource>();
    ASSERT_TRUE(runMusic->isPlaying());
    EXPECT_EQ(runMusic->playingClip(), gameClips().clip(clips::MUSIC_RUN));
    s.robot().died = true;
    GameManager& gm = *GameManager::instance;
    for (int i = 0; i < 600 && !gm.gameOverUI->activeInHierarchy(); ++i) s.frames(1);
    ASSERT_TRUE(gm.gameOverUI->activeInHierarchy());
    s.frames(2);
    // One music at a time: the run's source changes its theme, and no other source plays music.
    EXPECT_EQ(runMusic->playingClip(), gameClips().clip(clips::MUSIC_GAMEOVER));
    for (kv::AudioSource* other : kv::AudioSource::all())
        if (other != runMusic) {
            EXPECT_FALSE(other->output == &gameMixer().music() && other->isPlaying());
        }
}

// A button that does nothing tells a new player the game is broken. (One greyed out for want of
// a charge or a boost is fine: it says what it would do.)
TEST(RunScene, EveryButtonShownWhilePausedDoesSomething) {
    RunScene s(3, withoutIntroductions({}), {{"Escape", 20, 20}});
    s.steps(22);
    ASSERT_EQ(kv::Time::timeScale(), 0.0f);
    int shown = 0;
    for (kv::GameObject* o : s.game->engine().objects()) {
        auto* b = o->getComponent<kv::Button>();
        if (!b || !o->activeInHierarchy()) continue;
        ++shown;
        EXPECT_FALSE(b->onClick.empty()) << o->name;
    }
    EXPECT_GT(shown, 0);
}

// Where the robot will land must read at a glance, whatever the quality level draws. The disc
// only follows the robot where something draws it, so this run has a renderer that counts.
TEST(RunScene, ASmallShadowLiesStraightUnderTheRobotAtEveryQuality) {
    for (const char* quality : {"0", "2"}) {
        RunScene s(3, withoutIntroductions({{"Graphic", quality}}), {{"W", 60, 60}});
        s.engine().addSystem(kv::RenderSystem::createHeadless());
        s.steps(70);
        kv::GameObject* shadow = s.game->engine().find("RobotShadow");
        ASSERT_NE(shadow, nullptr);
        const glm::vec3 robot = s.robot().transform().position(), under = shadow->transform().position();
        EXPECT_GT(robot.y - under.y, 1.5f) << "the robot is in the air, quality " << quality;
        EXPECT_NEAR(under.x, robot.x, 1e-3f);
        EXPECT_NEAR(under.z, robot.z, 1e-3f);
        EXPECT_NEAR(under.y, track::kGroundTop, 0.1f) << "on the track's top";
        EXPECT_TRUE(shadow->getComponent<kv::MeshRenderer>()->enabled);
    }
}

// In every level band the track must stand apart from the sky behind it, and the crates from the
// track they stand on.
TEST(RunScene, EveryPaletteKeepsTheTrackTheSkyAndTheCratesApart) {
    kv::Engine engine;
    theme& palette = engine.create("Palette").addComponent<theme>();
    runscene::fillPalettes(palette);
    ASSERT_EQ(palette.camColor.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const glm::vec3 sky(palette.camColor[i]), track(palette.groundColor[i]), crate(palette.groundObsColor[i]);
        EXPECT_GT(glm::distance(sky, track), 0.1f) << "palette " << i;
        EXPECT_GT(glm::distance(crate, track), 0.3f) << "palette " << i;
    }
}

// Spikes and crystals must read against the track in every band by hue and by brightness alone
// (a player who cannot tell red from green still sees a dark hazard on a light track).
TEST(RunScene, EveryPaletteSetsItsHazardsApartFromTheTrack) {
    kv::Engine engine;
    theme& palette = engine.create("Palette").addComponent<theme>();
    runscene::fillPalettes(palette);
    ASSERT_EQ(palette.trapColor.size(), 7u);
    ASSERT_EQ(palette.crystalColor.size(), 7u);
    const auto luma = [](glm::vec3 c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); };
    for (size_t i = 0; i < 7; ++i) {
        const glm::vec3 track(palette.groundColor[i]);
        for (const auto& [name, list] : {std::pair{"spikes", &palette.trapColor}, {"crystal", &palette.crystalColor}}) {
            const glm::vec3 hazard((*list)[i]);
            EXPECT_GT(glm::distance(hazard, track), 0.3f) << name << " in palette " << i;
            EXPECT_GT(std::abs(luma(hazard) - luma(track)), 0.2f) << name << " in palette " << i;
        }
    }
}

TEST(RunScene, TheTrackStreamsAheadAndKeepsItsTileCount) {
    RunScene s(3);
    auto* ground = s.game->engine().findComponent<GroundManager>();
    ASSERT_NE(ground, nullptr);
    s.frames(2);
    const size_t tiles = ground->activeTiles.size();
    EXPECT_EQ(tiles, 7u);
    // Carry the robot forward by hand, high above anything on the track.
    for (int i = 0; i < 600; ++i) {
        auto& t = s.robot().transform();
        t.setPosition({0, 8, t.position().z + 1.0f});
        s.robot().moveVector.y = 0;
        s.frames(1);
        ASSERT_FALSE(s.robot().died) << i;
        EXPECT_EQ(ground->activeTiles.size(), tiles);
    }
    EXPECT_GT(ground->spawnZ, 600.0f + 170.0f) << "the track stays ahead of the robot";
}
