#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/countKilled.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/EnemySpawn.hpp"
#include "platform/core/Screen.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tests/game/scenes/SmallScreen.hpp"

namespace {
using namespace korvane::testing;

// The run's panels on the small screen, each shown the way its moment shows it.
struct RunOnTheSmallScreen : SmallScreen {
    RunOnTheSmallScreen() : SmallScreen(2, {{"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", "1"}}) {}
    explicit RunOnTheSmallScreen(korvane::SceneIndex scene) : SmallScreen(2, {{"PlayTutorial", "2"}}, {}, scene) {}

    // The object, shown with everything above it and opened by its animator, as the run shows
    // it when its moment comes.
    kv::GameObject* show(const std::string& name) {
        kv::GameObject* found = nullptr;
        for (kv::GameObject* o : engine().objects())
            if (o->name == name && kv::UiLayout::frameOf(*o, scratch)) found = o;
        for (kv::GameObject* o = found; o; o = o->parent()) o->setActive(true);
        if (auto* animator = found ? found->getComponent<kv::Animator>() : nullptr) animator->setBool("Show", true);
        return found;
    }
    kv::UiFrame scratch;
};

bool isUnder(const kv::GameObject& o, const kv::GameObject& panel) {
    for (const kv::GameObject* p = o.parent(); p; p = p->parent())
        if (p == &panel) return true;
    return false;
}

}  // namespace

// The panels that stop a run and wait for a press, each shown the way its moment shows it.
TEST(RunPanels, EachPanelIsClearOfTheEdgesAndItsButtonsFitAThumbAtTheSmallestScreen) {
    const struct {
        const char* panel;
        std::vector<const char*> alsoShown;  // parts a panel shows only in some moments
        bool fillsTheScreen = false;
    } panels[] = {
        {"GameOver", {"Chest"}}, {"ComebackSection", {}}, {"NotEnoughSection", {}}, {"EndPanel", {}},
        {"SkillActivated", {}}, {"Paused", {"Share"}, true},
    };
    for (const auto& c : panels) {
        SCOPED_TRACE(c.panel);
        RunOnTheSmallScreen g;
        g.frames(2);
        kv::GameObject* panel = g.show(c.panel);
        ASSERT_NE(panel, nullptr);
        std::vector<kv::GameObject*> parts;
        for (const char* part : c.alsoShown) {
            parts.push_back(g.show(part));
            ASSERT_NE(parts.back(), nullptr) << part;
        }
        g.frames(90);  // the opening animations have finished
        ASSERT_TRUE(panel->activeInHierarchy());
        EXPECT_EQ(faultsOf(*panel, c.fillsTheScreen), "");
        for (kv::GameObject* part : parts) {
            if (!isUnder(*part, *panel)) {
                EXPECT_EQ(faultsOf(*part), "");
            }
        }
    }
}

// A new enemy's introduction, opened by the run itself: seed 2 meets its first robot at level 1.
TEST(RunPanels, AnEnemyIntroductionIsClearOfTheEdgesAtTheSmallestScreen) {
    RunOnTheSmallScreen g;
    auto* spawner = g.engine().findComponent<korvane::EnemySpawn>();
    ASSERT_NE(spawner, nullptr);
    for (int f = 0; f < 900 && !spawner->introOpen(); ++f) g.steps(1);
    ASSERT_TRUE(spawner->introOpen()) << "no introduction in 900 frames";
    kv::GameObject* intro = spawner->parentNotifEnemyDesc.get()->child(0);
    g.frames(90);
    EXPECT_EQ(faultsOf(*intro), "");
}

// Two kinds met in one frame open their introductions in one place, the newer over the older: none
// of the older one's words may read through the newer one.
TEST(RunPanels, AnOlderIntroductionDoesNotShowThroughTheNewerOne) {
    korvane::testing::HeadlessGame g(2, {{"PlayTutorial", "2"}});
    g.frames(30);
    auto* spawner = g.engine().findComponent<korvane::EnemySpawn>();
    ASSERT_NE(spawner, nullptr);
    spawner->placeEnemy(0);
    spawner->placeEnemy(1);
    g.frames(90);  // both have opened
    kv::GameObject* panels = spawner->parentNotifEnemyDesc.get();
    ASSERT_NE(panels, nullptr);
    ASSERT_EQ(panels->childCount(), 2u);
    const kv::GameObject& newer = *panels->child(1);
    EXPECT_EQ(labelsShowingThrough(g.engine(), newer, onScreen(newer)), "");
}

// A fourth notice of a strip takes the first one's place while that one still shows: the older
// one's words (an enemy's distance, a power's name) may not read through the newer one.
TEST(RunPanels, AnOlderNoticeDoesNotShowThroughANewerOneInItsPlace) {
    for (const bool enemies : {true, false}) {
        SCOPED_TRACE(enemies ? "enemy strip" : "power strip");
        korvane::testing::HeadlessGame g(2, {{"PlayTutorial", "2"}});
        g.frames(30);
        kv::GameObject* strip = kv::findWithTag(enemies ? korvane::tags::NotifEnemies : korvane::tags::NotifSpell);
        ASSERT_NE(strip, nullptr);
        auto* list = strip->getComponent<korvane::ListNotifiationsHorizontal>();
        ASSERT_NE(list, nullptr);
        std::vector<kv::Ref<kv::GameObject>> made;  // oldest first
        for (int i = 0; i < 4; ++i) {
            list->CloneUiInformation();
            kv::GameObject& notice = *list->listNotif.front();
            made.push_back(notice);
            if (enemies) notice.child(1)->getComponent<kv::Text>()->text = std::to_string(10 * (i + 1)) + "m";
            else notice.child(1)->setActive(true);  // the shield's look and name
        }
        g.frames(1);
        int stacked = 0;
        for (size_t older = 0; older < made.size(); ++older)
            for (size_t newer = older + 1; newer < made.size(); ++newer)
                if (made[older] && made[newer] && overlap(onScreen(*made[older]), onScreen(*made[newer]))) {
                    ++stacked;
                    EXPECT_EQ(labelsShowingThrough(g.engine(), *made[newer], onScreen(*made[newer])), "")
                        << made[newer]->name << " over " << made[older]->name;
                }
        EXPECT_GT(stacked, 0) << "no notice took another's place";
    }
}

// A new player's first press on the home screen: the name card's OK, beside its field, between
// PLAY and the robot's card.
TEST(RunPanels, TheHomeScreensNameCardFitsAThumbBetweenItsNeighbours) {
    RunOnTheSmallScreen g(korvane::kMenuScene);
    g.steps(60);
    kv::GameObject* card = g.engine().find("NameEntry");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(faultsOf(*card), "");
    kv::GameObject* field = g.engine().find("PlayerNameInput");
    ASSERT_NE(field, nullptr);
    EXPECT_GE(onScreen(*field).height(), kThumb);
    const kv::ScreenRect c = onScreen(*card);
    for (const char* neighbour : {"Play", "Detail0"}) {
        kv::GameObject* n = g.engine().find(neighbour);
        ASSERT_NE(n, nullptr) << neighbour;
        EXPECT_FALSE(overlap(onScreen(*n), c)) << neighbour;
    }
}

// The run's top and right edges hold the boxes that may show at one moment: up to three enemy
// notices stacked downwards, the kill combo, the level's announcement (once it has slid down from
// under the level box), the pause button, the thunder count and the three power buttons. At either
// screen size no two may lie over each other.
TEST(RunPanels, TheEnemyNoticesTheKillComboAndTheRightHandControlsNeverOverlap) {
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(800, 480)}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        kv::Screen::width = size.x;
        kv::Screen::height = size.y;
        korvane::testing::HeadlessGame g(2, {{"PlayTutorial", "2"}});
        g.frames(30);
        kv::GameObject* strip = kv::findWithTag(korvane::tags::NotifEnemies);
        ASSERT_NE(strip, nullptr);
        auto* list = strip->getComponent<korvane::ListNotifiationsHorizontal>();
        ASSERT_NE(list, nullptr);
        auto* combo = g.engine().findComponent<korvane::countKilled>();
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < 3; ++i) list->CloneUiInformation();
        for (int i = 0; i < 5; ++i) combo->kill();  // five kills in a row show the combo
        g.frames(1);
        ASSERT_EQ(list->listNotif.size(), 3u);
        ASSERT_TRUE(combo->killingPanel->activeInHierarchy());
        std::vector<const kv::GameObject*> boxes;
        for (const auto& notice : list->listNotif) boxes.push_back(notice.get());
        for (std::string_view name : {"KillCombo", "UltimateThunder", "UltimateFireball", "UltimateMoonbeam", "PauseButton",
                                 "ThunderCount", "LevelNotification"}) {
            // The one shown in the run, or the hidden one that its moment shows.
            const kv::GameObject* found = g.engine().find(std::string(name));
            for (const kv::GameObject* o : g.engine().objects())
                if (!found && o->name == name) found = o;
            ASSERT_NE(found, nullptr) << name;
            boxes.push_back(found);
        }
        expectApart(boxes);
    }
    kv::Screen::width = 1280, kv::Screen::height = 720;
}

// A label the run draws is there to be read: with a giant, a sword and a cloud on their way (the
// moments that fill the right-hand strip with distances), none of them may be empty. A button's
// caption is left out: an empty one leaves the button's own look.
TEST(RunPanels, NoLabelTheRunDrawsIsEmpty) {
    korvane::testing::HeadlessGame g(2, {{"PlayTutorial", "2"}, {"SHOW_NOTIF_ENEMY_ROBO_1", "3"}, {"SHOW_NOTIF_ENEMY_2", "3"}, {"SHOW_NOTIF_ENEMY_3", "3"}});
    g.frames(30);
    auto* spawner = g.engine().findComponent<korvane::EnemySpawn>();
    ASSERT_NE(spawner, nullptr);
    spawner->spawnPosGiant = {0, 7, 120};
    spawner->placeGiant(0);
    spawner->spawnBird();
    spawner->spawnCloud();
    g.frames(20);
    std::vector<kv::Text*> labels;
    for (kv::GameObject* o : g.engine().objects())
        if (o->activeInHierarchy())
            if (auto* t = o->getComponent<kv::Text>(); t && t->enabled && t->text.empty())
                if (!o->parent() || !o->parent()->getComponent<kv::Button>())  // a button's look is its own
                    labels.push_back(t);
    std::string empty;
    for (kv::Text* t : labels) {
        kv::UiFrame f;
        if (kv::UiLayout::frameOf(t->gameObject(), f))
            empty += t->gameObject().name + " under " +
                     (t->gameObject().parent() ? t->gameObject().parent()->name : std::string("-")) + " at " +
                     placeOf(f.screen()) + "; ";
    }
    EXPECT_EQ(empty, "");
}

// Paused, the run's screen lies dimmed under the paused view: nothing of it may draw over the dim
// (a bright fire button there reads as pressable), only the view's own title, resume and share.
// Paused at frame 60 the level's announcement is still sliding in, and a sword on its way has put
// its warning marker on the screen after everything built with the scene.
TEST(RunPanels, NothingOfTheRunsScreenDrawsOverThePausedView) {
    korvane::testing::HeadlessGame g(2, {{"PlayTutorial", "2"}}, {{"pauseGame", 60, 60}});
    g.steps(30);
    auto* spawner = g.engine().findComponent<korvane::EnemySpawn>();
    ASSERT_NE(spawner, nullptr);
    spawner->spawnBird();
    g.steps(60);
    bool marked = false;
    for (const kv::GameObject* o : g.engine().objects())
        marked = marked || (o->name.starts_with("SwordMarker") && o->activeInHierarchy());
    ASSERT_TRUE(marked) << "no sword marker on the screen";
    kv::GameObject* pause = g.engine().find(korvane::names::Pause);
    ASSERT_NE(pause, nullptr);
    kv::GameObject* paused = pause->findChild("Paused");
    ASSERT_NE(paused, nullptr);
    ASSERT_TRUE(paused->activeInHierarchy()) << "the run did not pause";
    // The run's canvas draws in the order of its tree: what comes after the dim draws over it.
    std::vector<const kv::GameObject*> order;
    auto walk = [&](auto& self, const kv::GameObject& o) -> void {
        if (!o.activeSelf()) return;
        order.push_back(&o);
        for (const kv::GameObject* c : o.children()) self(self, *c);
    };
    const kv::GameObject* canvas = pause;
    while (canvas->parent()) canvas = canvas->parent();
    walk(walk, *canvas);
    auto under = [](const kv::GameObject* o, const kv::GameObject* top) {
        for (; o; o = o->parent())
            if (o == top) return true;
        return false;
    };
    // An image or a label that puts something on the screen (a faded-out fade puts nothing).
    auto draws = [](const kv::GameObject& o) {
        const auto* i = o.getComponent<kv::Image>();
        const auto* t = o.getComponent<kv::Text>();
        return (i && i->enabled && i->color.a > 0) || (t && t->enabled && !t->text.empty() && t->color.a > 0);
    };
    const kv::GameObject* share = g.engine().find("Share");  // the paused view's own, on the canvas
    ASSERT_NE(share, nullptr);
    std::string over;
    bool dimmed = false;
    for (const kv::GameObject* o : order) {
        if (o == paused) dimmed = true;
        else if (dimmed && !under(o, pause) && !under(o, share) && draws(*o))
            over += o->name + (o->parent() ? " under " + o->parent()->name : "") + "; ";
    }
    EXPECT_EQ(over, "");
}

// The left edge holds the flight display (from level 10) above the power strip, which stacks up
// to three notices downwards: at either screen size none of them may lie over another.
TEST(RunPanels, ThePowerNoticesAndTheFlightDisplayNeverOverlap) {
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(800, 480)}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        kv::Screen::width = size.x;
        kv::Screen::height = size.y;
        korvane::testing::HeadlessGame g(2, {{"PlayTutorial", "2"}, {"COME_BACK", "Normal"}, {"FIRST_LEVEL", "12"}});
        g.frames(30);
        kv::GameObject* strip = kv::findWithTag(korvane::tags::NotifSpell);
        ASSERT_NE(strip, nullptr);
        auto* list = strip->getComponent<korvane::ListNotifiationsHorizontal>();
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < 3; ++i) list->CloneUiInformation();
        g.frames(1);
        ASSERT_EQ(list->listNotif.size(), 3u);
        std::vector<const kv::GameObject*> boxes;
        for (const auto& notice : list->listNotif) boxes.push_back(notice.get());
        for (const char* name : {"FlightDisplay", "BoostButton", "WingsButton"}) {
            const kv::GameObject* found = g.engine().find(name);
            ASSERT_NE(found, nullptr) << name;
            boxes.push_back(found);
        }
        expectApart(boxes);
    }
    kv::Screen::width = 1280, kv::Screen::height = 720;
}
