#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Screen.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiLayout.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"

namespace korvane::testing {

// The small screen a phone held sideways gives: the smallest the game is laid out for. Panels keep
// clear of its edges (where a phone's corners and gesture bar are) and every control is big enough
// for a thumb.
inline constexpr int kSmallWidth = 800, kSmallHeight = 480;
inline constexpr float kEdge = 12;   // pixels between a panel and the screen's edge
inline constexpr float kThumb = 48;  // a control's least height in pixels at this size

struct SmallScreen : HeadlessGame {
    explicit SmallScreen(unsigned long long seed, std::vector<std::pair<std::string, std::string>> sets = {},
                         std::vector<ScriptedAction> presses = {}, SceneIndex scene = kRunScene)
        : HeadlessGame(seed, sized(std::move(sets)), std::move(presses), scene) {}
    ~SmallScreen() { kv::Screen::width = 1280, kv::Screen::height = 720; }

    static std::vector<std::pair<std::string, std::string>> sized(std::vector<std::pair<std::string, std::string>> sets) {
        kv::Screen::width = kSmallWidth;
        kv::Screen::height = kSmallHeight;
        return sets;
    }
};

inline kv::ScreenRect onScreen(const kv::GameObject& o) {
    kv::UiFrame f;
    EXPECT_TRUE(kv::UiLayout::frameOf(o, f)) << o.name;
    return f.screen();
}

inline bool insideSafeArea(const kv::ScreenRect& r) {
    return r.min.x >= kEdge && r.min.y >= kEdge && r.max.x <= kSmallWidth - kEdge && r.max.y <= kSmallHeight - kEdge;
}

inline bool overlap(const kv::ScreenRect& a, const kv::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline std::string placeOf(const kv::ScreenRect& r) {
    return "x " + std::to_string(int(r.min.x)) + "-" + std::to_string(int(r.max.x)) + ", y " +
           std::to_string(int(r.min.y)) + "-" + std::to_string(int(r.max.y));
}

// What is wrong with a panel's placement on the small screen, or "" when nothing is. A panel that
// fills the screen by design (a dimmed overlay) is held only to its controls.
inline std::string faultsOf(const kv::GameObject& panel, bool fillsTheScreen = false) {
    std::string faults;
    auto say = [&](const std::string& what, const kv::ScreenRect& r) { faults += what + " at " + placeOf(r) + "; "; };
    if (!fillsTheScreen && !insideSafeArea(onScreen(panel)))
        say(panel.name + " within " + std::to_string(int(kEdge)) + " px of the edge", onScreen(panel));
    std::vector<kv::Selectable*> controls;
    panel.getComponentsInChildren(controls);
    for (kv::Selectable* c : controls) {
        const kv::ScreenRect r = onScreen(c->gameObject());
        if (!insideSafeArea(r)) say(c->gameObject().name + " off the screen's safe area", r);
        if (r.height() < kThumb) say(c->gameObject().name + " " + std::to_string(int(r.height())) + " px high", r);
    }
    return faults;
}

}  // namespace korvane::testing
