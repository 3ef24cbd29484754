/*
 * Builds game scenes and checks that the objects, components and child order the game's components
 * rely on are in place. The fixture fetches an object by tag or name and records a failure when it
 * or its component is absent, while the slot helpers hold a parent's children against an enum,
 * index by index. The run scene gets the deepest check, nearly all of it before the first frame.
 * The other scenes get a list of tags and names, and the end scene also has its flow components
 * checked. The last test builds no scene and fixes what the runtime lookups return and log when
 * they find nothing.
 */
#include <gtest/gtest.h>

#include "game/common/SceneLookup.hpp"
#include "game/player/ActivatedSkills.hpp"
#include "game/player/CameraShake.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/player/SoundManager.hpp"
#include "game/player/countKilled.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/state/FinishedGame.hpp"
#include "game/state/SceneList.hpp"
#include "game/state/SceneManagement.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/EnemySpawn.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"

using namespace korvane;

namespace {
// A scene before anything in it has started: what its components look up at start must be there.
struct BuiltScene : korvane::testing::HeadlessGame {
    explicit BuiltScene(SceneIndex scene) : HeadlessGame(1, {}, {}, scene) {}
    // A miss fails the test but does not end it, and the caller gets null. A result that is
    // dereferenced later therefore needs an assertion of its own first.
    template <class C>
    C* tagged(Tag tag) {
        return wired<C>(engine().findWithTag(tag), "the object tagged " + std::string(tag));
    }
    template <class C>
    C* named(ObjectName name) {
        return wired<C>(engine().find(name), "the object named " + std::string(name));
    }
    // Uses EXPECT because a fatal gtest assertion returns without a value, which a function
    // returning a pointer cannot do. A missing object is reported twice, once for itself and once
    // for the component that could not be read from it.
    template <class C>
    static C* wired(kv::GameObject* o, const std::string& what) {
        EXPECT_NE(o, nullptr) << what << " is missing";
        C* c = o ? o->getComponent<C>() : nullptr;
        EXPECT_NE(c, nullptr) << what << " lacks what its readers expect";
        return c;
    }
};

// Every slot of the enum is there, named as the slot, so the builder and the reader agree.
template <class Slot>
void expectSlots(const kv::GameObject* parent, const char* what) {
    // A fatal failure here leaves only this helper. The calling test goes on to its next line.
    ASSERT_NE(parent, nullptr) << what;
    for (Slot slot : allSlots<Slot>()) {
        // The enum value is the child index, so an object inserted ahead of the others shifts the
        // later ones and shows up as a wrong name in the comparison below. Children past the last
        // slot are not looked at.
        const kv::GameObject* c = parent->child(size_t(slot));
        ASSERT_NE(c, nullptr) << what << " has no child " << slotName(slot);
        EXPECT_EQ(c->name, slotName(slot)) << what << ", child " << size_t(slot);
    }
}
// Finds the child by index alone and leaves its name to expectSlots. C cannot be deduced from the
// arguments and stands after Slot in the list, so callers spell out both.
template <class Slot, class C>
void expectSlotHas(const kv::GameObject* parent, Slot slot, const char* what) {
    ASSERT_NE(parent, nullptr) << what;
    const kv::GameObject* c = parent->child(size_t(slot));
    EXPECT_TRUE(c && c->getComponent<C>()) << what << ": child " << slotName(slot) << " lacks what its reader expects";
}

// Objects under `root` (itself included, shown or not) that carry the tag.
int taggedBelow(const kv::GameObject* root, Tag tag) {
    // Counting a null root as zero turns a missing subtree into a plain count failure instead of a
    // crash.
    if (!root) return 0;
    // The comparison's true counts as one for the root, then each child adds its own subtree: a
    // tagged root with two tagged grandchildren gives 3.
    int n = root->compareTag(tag);
    for (const kv::GameObject* c : root->children()) n += taggedBelow(c, tag);
    return n;
}

// Every button, slider, drop-down and text field a player can use answers to the name of its
// operation. (Sticks and turn pads are read where they stand, not bound.)
void expectControlsNamed(kv::Engine& e) {
    for (kv::GameObject* o : e.objects())
        for (const auto& c : o->components()) {
            // Null for a component that is not selectable. Casting null again gives null, so
            // bindable is then false and the pointer is not dereferenced.
            auto* control = dynamic_cast<kv::Selectable*>(c.get());
            const bool bindable = dynamic_cast<kv::Button*>(control) || dynamic_cast<kv::Slider*>(control) ||
                                  dynamic_cast<kv::Dropdown*>(control) || dynamic_cast<kv::InputField*>(control);
            // A control that is switched off in the built scene is let through without an
            // operation.
            if (bindable && control->interactable) {
                EXPECT_FALSE(control->boundOperations.empty()) << "control '" << o->name << "' has no operation";
            }
        }
}
}  // namespace

// Goes from the loose lookups to the nested structures: the robot, the flight display, the
// notices, then the panels held by the game manager. The model comes last because it needs a frame
// to have run.
TEST(Wiring, TheRunSceneHasEverythingItsComponentsLookUp) {
    BuiltScene s(kRunScene);
    PlayerMotor* motor = s.tagged<PlayerMotor>(tags::Player);
    s.tagged<kv::CharacterMover>(tags::Player);
    s.tagged<CameraShake>(tags::MainCamera);
    s.tagged<kv::Camera>(tags::MainCamera);
    s.tagged<ListNotifiationsHorizontal>(tags::NotifSpell);
    s.tagged<ListNotifiationsHorizontal>(tags::NotifEnemies);
    s.tagged<kv::Animator>(tags::CheckpointPanel);
    GameManager* gm = s.named<GameManager>(names::GameManager);
    s.named<SoundManager>(names::Sounds);
    s.named<kv::Animator>(names::PointKilled);
    s.named<kv::Animator>(names::LevelNotification);
    s.named<kv::AudioSource>(names::LevelNotification);
    s.named<kv::Text>(names::distanceGiantText);
    s.tagged<kv::UiRect>(tags::GamePlay);
    // The lookups above only record failures, so the test stops here before either pointer is
    // used.
    ASSERT_TRUE(motor && gm);

    const kv::GameObject& robot = motor->gameObject();
    expectSlots<RobotChild>(&robot, "the robot");
    expectSlotHas<RobotChild, kv::Animator>(&robot, RobotChild::Shield, "the robot");
    const kv::GameObject* wings = robot.child(size_t(RobotChild::Wings));
    ASSERT_NE(wings, nullptr);
    EXPECT_EQ(wings->childCount(), 3u) << "one set of wings per character";
    for (const kv::GameObject* set : wings->children()) EXPECT_NE(set->getComponent<kv::Animator>(), nullptr);

    // Only the first entry is examined. The walk goes inwards, display to looks to ready look, and
    // the child fetched by one slot is the parent of the next check.
    ASSERT_FALSE(motor->haveSpell.empty());
    const kv::GameObject* display = motor->haveSpell[0].get();
    expectSlots<FlightDisplayChild>(display, "the flight display");
    const kv::GameObject* looks = display->child(size_t(FlightDisplayChild::Looks));
    expectSlots<FlightLooksChild>(looks, "the flight looks");
    const kv::GameObject* ready = looks->child(size_t(FlightLooksChild::Ready));
    expectSlots<FlightReadyChild>(ready, "the ready look");
    expectSlotHas<FlightReadyChild, kv::Text>(ready, FlightReadyChild::Count, "the ready look");

    // Notices exist as templates until one is shown, so one is instantiated under its strip to
    // look inside. Both strips keep their template in notificationEnemies, and on the power strip
    // that field holds a power notice.
    auto noticeOf = [&](Tag strip) -> kv::GameObject* {
        auto* list = s.engine().findWithTag(strip)->getComponent<ListNotifiationsHorizontal>();
        EXPECT_TRUE(list->notificationEnemies) << strip.name;
        return list->notificationEnemies ? &kv::instantiate(list->notificationEnemies, &list->gameObject()) : nullptr;
    };
    kv::GameObject* power = noticeOf(tags::NotifSpell);
    expectSlots<NoticeChild>(power, "a power notice");
    expectSlots<NoticeCloudChild>(power->child(size_t(NoticeChild::Cloud)), "a power notice's cloud");
    expectSlotHas<NoticeCloudChild, kv::Text>(power->child(size_t(NoticeChild::Cloud)), NoticeCloudChild::Count,
                                              "a power notice's cloud");
    expectSlots<NoticeWingsChild>(power->child(size_t(NoticeChild::Wings)), "a power notice's wings");
    expectSlotHas<NoticeChild, kv::Image>(power, NoticeChild::Countdown, "a power notice");
    kv::GameObject* enemy = noticeOf(tags::NotifEnemies);
    expectSlots<EnemyNoticeSlot>(enemy, "an enemy notice");
    expectSlotHas<EnemyNoticeSlot, kv::Text>(enemy, EnemyNoticeSlot::Distance, "an enemy notice");
    // The spawner must share an object with the game manager; one placed elsewhere in the scene
    // would not be found here. The combo counter and the activated skills are fetched below in the
    // same way.
    auto* spawner = gm->gameObject().getComponent<EnemySpawn>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->notifEnemyDesc);
    // Instantiated without a parent, since only the panel's own children matter here.
    kv::GameObject* intro = &kv::instantiate(spawner->notifEnemyDesc, nullptr);
    expectSlots<IntroPanelSlot>(intro, "an enemy introduction");
    expectSlotHas<IntroPanelSlot, kv::Text>(intro, IntroPanelSlot::Title, "an enemy introduction");
    expectSlotHas<IntroPanelSlot, kv::Text>(intro, IntroPanelSlot::Description, "an enemy introduction");
    expectSlotHas<IntroPanelSlot, kv::Button>(intro, IntroPanelSlot::Ok, "an enemy introduction");
    expectSlots<IntroIconSlot>(intro->child(size_t(IntroPanelSlot::Icons)), "an introduction's icons");

    const kv::GameObject* notification = s.engine().find(names::LevelNotification);
    // Identity is checked, not just presence: with a reference to some other object the manager
    // would drive one notification while lookups by name reached another.
    EXPECT_EQ(gm->levelNotification.get(), notification);
    expectSlots<LevelNotificationChild>(notification, "the level notification");
    expectSlots<PauseChild>(s.engine().find(names::Pause), "the pause object");
    expectSlots<ComebackChild>(gm->ComebackSection.get(), "the comeback section");
    expectSlotHas<ComebackChild, kv::Text>(gm->ComebackSection.get(), ComebackChild::Countdown, "the comeback section");
    const kv::GameObject* buy = gm->ComebackSection->child(size_t(ComebackChild::ComeBackButton));
    expectSlots<ui::ButtonChild>(buy, "the comeback button");
    // The manager must hold the very text component on the button's first child, or a new price
    // would be written to a label other than the one on the button.
    EXPECT_EQ(gm->comebackPrice.get(), buy->child(0)->getComponent<kv::Text>());

    auto* combo = gm->gameObject().getComponent<countKilled>();
    ASSERT_NE(combo, nullptr);
    expectSlots<KillComboChild>(combo->killingPanel.get(), "the combo panel");
    expectSlotHas<KillComboChild, kv::Text>(combo->killingPanel.get(), KillComboChild::Count, "the combo panel");
    expectSlotHas<KillComboChild, kv::Text>(combo->killingPanel.get(), KillComboChild::Grade, "the combo panel");
    auto* skills = gm->gameObject().getComponent<ActivatedSkills>();
    ASSERT_NE(skills, nullptr);
    expectSlots<SkillPanelChild>(skills->notificationWingsActivated.get(), "the skill panel");
    expectSlots<SkillIconsChild>(skills->notificationWingsActivated->child(size_t(SkillPanelChild::Icons)),
                                 "the skill icons");

    // Runs before the first frame, so an operation bound only when a component starts would count
    // as missing.
    expectControlsNamed(s.engine());

    // The chosen robot's model comes in at start, with its upgrade parts and gun mounts.
    s.frames(1);
    // The slot was already checked before the frame; what matters now is what hangs below it.
    // Fetching it here also holds if starting puts another object in the slot.
    const kv::GameObject* model = robot.child(size_t(RobotChild::Model));
    for (Tag part : {tags::Level1, tags::Level2, tags::Level3, tags::RobotLeftHand, tags::RobotRightHand,
                     tags::LeftShoulder, tags::RightShoulder})
        EXPECT_GT(taggedBelow(model, part), 0) << "the model has nothing tagged " << part.name;
}

// What each scene's components find by tag or name when they start, and its controls.
TEST(Wiring, EveryOtherSceneHasWhatItsComponentsLookUp) {
    // Only presence is checked for these entries; no component type is asked for, unlike in the
    // run scene. An empty list means that nothing is looked up that way for the scene.
    struct Case {
        SceneIndex scene;
        std::vector<Tag> tags;
        std::vector<ObjectName> names;
    };
    const Case cases[] = {
        {kStartUpScene, {tags::MainCamera}, {}},
        {kMenuScene, {tags::MainCamera, tags::Level}, {names::PlayerPosition}},
        {kTutorialScene, {tags::MainCamera, tags::Player}, {names::Sounds}},
        {kEndScene, {tags::MainCamera}, {}},
    };
    for (const Case& c : cases) {
        // Names the scene in each failure of this round, since the messages below give only the
        // tag, name or control.
        SCOPED_TRACE(std::string(sceneName(c.scene)));
        BuiltScene s(c.scene);
        for (Tag t : c.tags) EXPECT_NE(s.engine().findWithTag(t), nullptr) << "no object tagged " << t.name;
        for (ObjectName n : c.names) EXPECT_NE(s.engine().find(n), nullptr) << "no object named " << n.name;
        expectControlsNamed(s.engine());
    }
}

TEST(Wiring, TheEndSceneHasItsCameraFlowAndButton) {
    BuiltScene s(kEndScene);
    s.tagged<kv::Camera>(tags::MainCamera);
    // Both components have to sit on the same object. One on each of two objects leaves this
    // false.
    bool flow = false;
    for (kv::GameObject* o : s.engine().objects())
        flow |= o->getComponent<FinishedGame>() && o->getComponent<SceneManagement>();
    EXPECT_TRUE(flow);
    expectControlsNamed(s.engine());
}

// In the game a missing piece is reported once, by name, and the game goes on without it.
TEST(Wiring, AMissingPieceIsLoggedOnceByName) {
    // A bare engine with a childless panel, so each lookup below is bound to miss.
    kv::Engine e;
    kv::GameObject& panel = e.create("WiringTestPanel");
    // The whole log is compared at the end, so lines left by earlier work must go first.
    kv::Log::clear();
    // Three rounds of four lookups make twelve misses but only three lines: repeats add nothing,
    // and neither does the lookup under a null parent.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(findTagged(tags::ListUserLeaderboard), nullptr);
        EXPECT_EQ(findNamed(names::distanceGiantText), nullptr);
        EXPECT_EQ(childAt(&panel, KillComboChild::Grade), nullptr);
        EXPECT_EQ(childAt(nullptr, KillComboChild::Grade), nullptr);
    }
    const std::vector<std::string> lines(kv::Log::lines().begin(), kv::Log::lines().end());
    // Comparing the full list fixes wording, order and count at once. The 2 after Grade is the
    // slot's index, so moving Grade within its enum changes this line.
    EXPECT_EQ(lines, (std::vector<std::string>{"scene: no object tagged 'ListUserLeaderboard'",
                                               "scene: no object named 'distanceGiantText'",
                                               "scene: 'WiringTestPanel' has no child Grade (2)"}));
}
