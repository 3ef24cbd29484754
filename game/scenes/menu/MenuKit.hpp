#pragma once
#include <functional>
#include <string>

#include "game/common/Binding.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/UiKit.hpp"

namespace korvane::menu {

// An operation that takes an argument, bound with it: the name reads "selectCharacter:1", as the
// command line writes it.
template <class Target, class Owner, class A>
    requires std::derived_from<Target, Owner>
ClickBinding bindWith(Target& target, void (Owner::*operation)(A), A argument, std::string_view name) {
    kv::Ref<Target> ref = target;
    return {std::string(name) + ":" + std::to_string(argument), [ref, operation, argument] {
                if (Target* t = ref.get()) (t->*operation)(argument);
            }};
}
// A second operation on the same control, as the play button also counts its presses.
inline void alsoBind(kv::Button& b, ClickBinding binding) { b.bind(std::move(binding.name), std::move(binding.call)); }

// The menu's one kit of panels, buttons and dialogs on top of ui:: and kit:: (whose nodes, labels and
// parts the pages take straight from their descriptions), in reference pixels of 1280x720. No text is
// smaller than 22 reference pixels, which is 14 screen pixels on an 800x480 screen.
inline constexpr float kSmallText = 22, kBodyText = 26, kButtonText = 28, kTitleText = 40;
// The least height of anything pressed: 49 screen pixels on an 800x480 screen, a thumb's width.
inline constexpr float kThumbHeight = 76;
// Cards and panels are opaque: a page or a dialog lies over the turning robot and the home
// screen's buttons, and at 0.96 their outlines still read through a dark plate.
inline constexpr glm::vec4 kCard{0.13f, 0.16f, 0.24f, 1.0f};
inline constexpr glm::vec4 kCardDark{0.06f, 0.07f, 0.11f, 1.0f};
inline constexpr glm::vec4 kDim{1, 1, 1, 0.55f};
inline constexpr glm::vec4 kComing{0.3f, 0.32f, 0.38f, 1};
// Each robot's colour, by character index, wherever the menu pictures it.
inline constexpr glm::vec4 kRobotColour[3] = {{0.88f, 0.22f, 0.2f, 1}, {0.2f, 0.5f, 0.92f, 1}, {0.3f, 0.75f, 0.32f, 1}};

struct ButtonDesc {
    std::string name;
    std::string caption;
    glm::vec2 anchor{0.5f};
    glm::vec2 size{240, kThumbHeight};
    glm::vec2 position{0};
    glm::vec4 color = ui::kCool;
    ClickBinding onClick = {};  // none: a button in its place that does nothing yet
    float fontSize = kButtonText;
};
// A button with its caption as child 0, the pressed and disabled looks, and the click sound.
kv::Button& button(kv::Engine& e, kv::GameObject* parent, ButtonDesc d);
// A button for a page that comes later: shown in its place, marked as coming, not pressable.
kv::Button& comingButton(kv::Engine& e, kv::GameObject* parent, ButtonDesc d);

struct PanelDesc {
    std::string name;
    glm::vec2 anchor{0.5f};
    glm::vec2 size{400, 300};
    glm::vec2 position{0};
    glm::vec4 color = kCard;
};
kv::GameObject& panel(kv::Engine& e, kv::GameObject* parent, PanelDesc d);

// A modal dialog over a dimmed screen: child 0 the message box (its text inside), child 1 the
// first button, child 2 the second, each button's caption its child 0. Escape presses the first.
struct DialogDesc {
    std::string name;
    glm::vec2 size{720, 340};
    std::string first, second;
    ClickBinding firstClick, secondClick;
};
kv::GameObject& dialog(kv::Engine& e, kv::GameObject* parent, DialogDesc d);
kv::Text* dialogText(kv::GameObject& dialog);

// A page of the switcher: an animator that "Play"/"Show" bring in and "Hide"/"Stop" take out;
// what it holds is switched off once it is out, so nothing on a page behind can be pressed.
kv::GameObject& page(kv::Engine& e, kv::GameObject* parent, std::string name, bool startShown);
kv::GameObject& pageContent(kv::GameObject& page);

// The full-screen fade: covers on "FadeIn", reveals on "FadeOut".
kv::GameObject& fade(kv::Engine& e, kv::GameObject* parent, float duration = 0.5f);

}  // namespace korvane::menu

#define KORVANE_BIND_ARG(target, operation, argument)                                                      \
    ::korvane::menu::bindWith((target), &std::remove_cvref_t<decltype(target)>::operation, (argument), #operation)
