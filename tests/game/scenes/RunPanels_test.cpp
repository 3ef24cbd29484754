#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/EnemySpawn.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiLayout.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"

namespace {
using korvane::testing::HeadlessGame;

// The run's panels on the small screen a phone held sideways gives: each panel clear of the
// screen's edges (where a phone's corners and gesture bar are) and each of its buttons big enough
// for a thumb. The smallest screen the game is laid out for is 800x480.
constexpr int kWidth = 800, kHeight = 480;
constexpr float kEdge = 12;       // pixels between a panel and the screen's edge
constexpr float kThumb = 48;      // a button's least height in pixels at this size

struct SmallScreen : HeadlessGame {
    SmallScreen() : HeadlessGame(2, sized({{"COME_BACK", "BuyBack"}, {"CURRENT_LEVEL", "1"}})) {}
    explicit SmallScreen(korvane::SceneIndex scene) : HeadlessGame(2, sized({{"PlayTutorial", "2"}}), {}, scene) {}
    ~SmallScreen() { kv::Screen::width = 1280, kv::Screen::height = 720; }

    static std::vector<std::pair<std::string, std::string>> sized(std::vector<std::pair<std::string, std::string>> sets) {
        kv::Screen::width = kWidth;
        kv::Screen::height = kHeight;
        return sets;
    }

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

kv::ScreenRect onScreen(const kv::GameObject& o) {
    kv::UiFrame f;
    EXPECT_TRUE(kv::UiLayout::frameOf(o, f)) << o.name;
    return f.screen();
}

// What is wrong with a panel's placement on the small screen, or "" when nothing is. A panel that
// fills the screen by design (a dimmed overlay) is held only to its buttons.
std::string faultsOf(const kv::GameObject& panel, bool fillsTheScreen = false) {
    std::string faults;
    auto inside = [](const kv::ScreenRect& r) {
        return r.min.x >= kEdge && r.min.y >= kEdge && r.max.x <= kWidth - kEdge && r.max.y <= kHeight - kEdge;
    };
    auto say = [&](const std::string& what, const kv::ScreenRect& r) {
        faults += what + " at x " + std::to_string(int(r.min.x)) + "-" + std::to_string(int(r.max.x)) + ", y " +
                  std::to_string(int(r.min.y)) + "-" + std::to_string(int(r.max.y)) + "; ";
    };
    if (!fillsTheScreen && !inside(onScreen(panel))) say(panel.name + " within " + std::to_string(int(kEdge)) + " px of the edge", onScreen(panel));
    std::vector<kv::Button*> buttons;
    panel.getComponentsInChildren(buttons);
    for (kv::Button* b : buttons) {
        const kv::ScreenRect r = onScreen(b->gameObject());
        if (!inside(r)) say(b->gameObject().name + " off the screen's safe area", r);
        if (r.height() < kThumb) say(b->gameObject().name + " " + std::to_string(int(r.height())) + " px high", r);
    }
    return faults;
}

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
        SmallScreen g;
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
    SmallScreen g;
    auto* spawner = g.engine().findComponent<korvane::EnemySpawn>();
    ASSERT_NE(spawner, nullptr);
    for (int f = 0; f < 900 && !spawner->introOpen(); ++f) g.steps(1);
    ASSERT_TRUE(spawner->introOpen()) << "no introduction in 900 frames";
    kv::GameObject* intro = spawner->parentNotifEnemyDesc.get()->child(0);
    g.frames(90);
    EXPECT_EQ(faultsOf(*intro), "");
}

// A new player's first press on the home screen: the name card's OK, beside its field, between
// PLAY and the robot's card.
TEST(RunPanels, TheHomeScreensNameCardFitsAThumbBetweenItsNeighbours) {
    SmallScreen g(korvane::kMenuScene);
    g.steps(60);
    kv::GameObject* card = g.engine().find("NameEntry");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(faultsOf(*card), "");
    kv::GameObject* field = g.engine().find("PlayerNameInput");
    ASSERT_NE(field, nullptr);
    EXPECT_GE(onScreen(*field).height(), kThumb);
    const kv::ScreenRect c = onScreen(*card);
    auto overlaps = [&](const kv::ScreenRect& r) {
        return r.min.x < c.max.x && c.min.x < r.max.x && r.min.y < c.max.y && c.min.y < r.max.y;
    };
    for (const char* neighbour : {"Play", "Detail0"}) {
        kv::GameObject* n = g.engine().find(neighbour);
        ASSERT_NE(n, nullptr) << neighbour;
        EXPECT_FALSE(overlaps(onScreen(*n))) << neighbour;
    }
}
