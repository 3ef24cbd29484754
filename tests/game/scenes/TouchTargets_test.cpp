#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "platform/ui/UiSystem.hpp"
#include "tests/game/scenes/SmallScreen.hpp"

namespace {
using namespace korvane::testing;

// Whether a finger on the object's centre lands on it (or on what it holds), not on something
// drawn over it.
bool reachable(const kv::GameObject& o) {
    kv::UiSystem* ui = kv::UiSystem::current();
    kv::UiFrame f;
    if (!ui || !o.activeInHierarchy() || !kv::UiLayout::frameOf(o, f)) return false;
    kv::GameObject* hit = ui->hitTest(f.screen().center());
    while (hit && hit != &o && !hit->getComponent<kv::Selectable>()) hit = hit->parent();
    return hit == &o;
}

// Every control a player can press on the screen as it stands.
std::vector<const kv::GameObject*> pressable(kv::Engine& engine) {
    std::vector<const kv::GameObject*> out;
    for (kv::GameObject* o : engine.objects()) {
        auto* control = o->getComponent<kv::Selectable>();
        if (control && control->isInteractable() && reachable(*o)) out.push_back(o);
    }
    return out;
}

struct Screen {
    const char* name;
    korvane::SceneIndex scene;
    std::vector<std::string> steps;   // presses that open the screen, as the command line writes them
    std::vector<const char*> targets;  // what the screen must offer a finger (controls, the run's fire and jump)
    int frames = 80;
    const char* tutorialKey = "2";  // "0": a new player, whom the tutorial's introduction meets
};

}  // namespace

// Each screen of the game at 800x480, opened as a player opens it: every control that a finger can
// reach is a thumb's height and on the screen, and the screen's own controls are among them (not
// covered, not pushed off).
TEST(TouchTargets, EveryPressableControlOfEachScreenFitsAThumbAtTheSmallestScreen) {
    const Screen screens[] = {
        {"home", korvane::kMenuScene, {},
         {"Leaderboard", "Chests", "Shop", "Settings", "Robots", "Levels", "Tutorial", "Play", "PlayerNameInput"}},
        {"roster", korvane::kMenuScene, {"selectCharacter:1@5"}, {"Play"}},
        {"shop", korvane::kMenuScene, {"openShop@5"}, {"Buy", "Close"}},
        {"chests", korvane::kMenuScene, {"openChests@5"}, {"Claim", "OpenCrownChest", "Close"}},
        {"crown chest", korvane::kMenuScene, {"openChests@5", "openCrownChest@10"}, {"Close"}},
        {"crown chest, no crown left", korvane::kMenuScene,
         {"openChests@5", "openCrownChest@10", "ActionOnSelectedChest:0@20", "ActionOnSelectedChest:1@30",
          "ActionOnSelectedChest:2@40"},
         {"Refill", "Close"}, 120},
        {"settings", korvane::kMenuScene, {"settingsMenuShow@5"},
         {"MusicVolume", "EffectsVolume", "Quality", "ReducedFlashing", "ResetData", "CommunityButton", "Cancel", "Save"}},
        {"community", korvane::kMenuScene, {"settingsMenuShow@5", "OpenPanelComunity@60"}, {"First", "Second", "Back"}, 120},
        {"reset", korvane::kMenuScene, {"settingsMenuShow@5", "askResetData@60"}, {"First", "Second"}, 120},
        {"levels", korvane::kMenuScene, {"levelPageShow@5"}, {"Close"}},
        {"ranking", korvane::kMenuScene, {"showLeaderboard@5"}, {"Close"}},
        {"buy", korvane::kMenuScene, {"selectCharacter:1@5", "buyConfirmation@10"}, {"First", "Second"}},
        {"unlocked", korvane::kMenuScene, {"selectCharacter:1@5", "buyConfirmation@10", "BuyIt@20"}, {"Close"}},
        {"chest reward", korvane::kMenuScene, {"openChests@5", "showRewardPanel@10"}, {"First"}},
        {"tutorial question", korvane::kMenuScene, {"getTutorialButton@5"}, {"First", "Second"}},
        {"run", korvane::kRunScene, {}, {"PauseButton", "AimStick", "FireButton", "JumpButton", "BoostButton",
                                          "WingsButton", "UltimateThunder"}, 60},
        {"tutorial's introduction", korvane::kTutorialScene, {}, {"Start", "Skip"}, 60, "0"},
        {"tutorial", korvane::kTutorialScene, {}, {"JumpButton"}, 60},
        {"end", korvane::kEndScene, {}, {"PlayAgain", "Menu"}, 60},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        std::vector<korvane::ScriptedAction> script;
        for (const std::string& step : s.steps) {
            korvane::ScriptedAction a;
            std::string error;
            ASSERT_TRUE(korvane::InputScript::parse(step, false, a, error)) << error;
            script.push_back(a);
        }
        SmallScreen g(3, {{"COINS", "123456"}, {"PlayTutorial", s.tutorialKey}, {"LAST_LEVEL", "31"}, {"Boost", "2"}, {"Wing", "2"},
                       {"Thunder", "2"}},
                      script, s.scene);
        g.steps(s.frames);
        std::string faults, names;
        const kv::ScreenRect screen{{0, 0}, {float(kSmallWidth), float(kSmallHeight)}};
        std::vector<const kv::GameObject*> controls = pressable(g.engine());
        for (const char* target : s.targets) {
            bool found = false;
            for (const kv::GameObject* c : controls) found = found || c->name == target;
            for (kv::GameObject* o : g.engine().objects())
                if (!found && o->name == target && reachable(*o)) found = true, controls.push_back(o);
            if (!found) faults += std::string(target) + " cannot be pressed; ";
        }
        for (const kv::GameObject* c : controls) {
            const kv::GameObject& o = *c;
            const kv::ScreenRect r = onScreen(o);
            names += o.name + " " + std::to_string(int(r.height())) + "; ";
            if (r.height() < kThumb) faults += o.name + " " + std::to_string(int(r.height())) + " px high at " + placeOf(r) + "; ";
            if (r.min.x < screen.min.x || r.min.y < screen.min.y || r.max.x > screen.max.x || r.max.y > screen.max.y)
                faults += o.name + " off the screen at " + placeOf(r) + "; ";
        }
        EXPECT_EQ(faults, "") << names;
    }
}
