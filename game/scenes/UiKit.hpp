#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/common/Binding.hpp"
#include "game/common/ChildSlots.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextAlign.hpp"
#include "platform/ui/UiRect.hpp"

namespace korvane::ui {

// Interface building blocks, in reference pixels of a 1280x720 canvas. Anchors are (0,0) bottom
// left to (1,1) top right; the offset moves the pivot away from the anchor. Each builder takes a
// description with designated initialisers, so a call reads as what it builds:
//     ui::button(e, {.parent = &pause, .name = "PauseButton", .caption = "II", .anchor = {1, 1},
//                    .size = {80, 80}, .offset = {-64, -60}, .onClick = KORVANE_BIND(gm, pauseGame)});

// The palette of the interface.
inline constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.16f, 0.92f};
inline constexpr glm::vec4 kAccent{1.0f, 0.78f, 0.16f, 1.0f};
inline constexpr glm::vec4 kGood{0.22f, 0.74f, 0.42f, 1.0f};
inline constexpr glm::vec4 kBad{0.86f, 0.26f, 0.24f, 1.0f};
inline constexpr glm::vec4 kCool{0.24f, 0.56f, 0.92f, 1.0f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.35f};

struct NodeDesc {
    kv::GameObject* parent = nullptr;
    std::string name;
    glm::vec2 anchor{0.5f};
    glm::vec2 size{0};
    glm::vec2 offset{0};
    glm::vec2 pivot{0.5f};
};

struct LabelDesc {
    kv::GameObject* parent = nullptr;
    std::string name;
    std::string text = {};
    float fontSize = 30;  // bold from 28 up
    glm::vec2 anchor{0.5f};
    glm::vec2 size{0};
    glm::vec2 offset{0};
    kv::TextAlign align = kv::TextAlign::MiddleCenter;
    glm::vec4 color{1};
};

// A coloured button with a centred caption, bound to one game operation.
KORVANE_CHILD_SLOTS(ButtonChild, Caption)
struct ButtonDesc {
    kv::GameObject* parent = nullptr;
    std::string name;
    std::string caption;
    float fontSize = 30;
    glm::vec2 anchor{0.5f};
    glm::vec2 size{0};
    glm::vec2 offset{0};
    glm::vec4 color = kPanel;
    ClickBinding onClick = {};  // none: a button that does nothing yet, made not interactable
};

struct SliderDesc {
    kv::GameObject* parent = nullptr;
    std::string name;
    glm::vec2 anchor{0.5f};
    glm::vec2 size{0};
    glm::vec2 offset{0};
    float minValue = 0, maxValue = 1;
    float value = 0;  // set before the binding, so building it calls nothing
    FloatBinding onValueChanged;
};

struct DropdownDesc {
    kv::GameObject* parent = nullptr;
    std::string name;
    std::vector<std::string> options;
    float fontSize = 24;
    glm::vec2 anchor{0.5f};
    glm::vec2 size{0};
    glm::vec2 offset{0};
    int value = 0;
    IntBinding onValueChanged;
};

struct TextFieldDesc {
    kv::GameObject* parent = nullptr;
    std::string name;
    std::string placeholder = {};
    float fontSize = 24;
    glm::vec2 anchor{0.5f};
    glm::vec2 size{0};
    glm::vec2 offset{0};
    int characterLimit = 0;
    TextBinding onEndEdit;
};

kv::GameObject& canvas(kv::Engine& e, std::string name, int sortOrder = 0);
kv::GameObject& node(kv::Engine& e, NodeDesc d);
kv::GameObject& fill(kv::Engine& e, kv::GameObject* parent, std::string name);  // stretched over the parent
kv::Image& image(kv::GameObject& o, glm::vec4 color);
kv::Text& label(kv::Engine& e, LabelDesc d);
kv::Button& button(kv::Engine& e, ButtonDesc d);
kv::Slider& slider(kv::Engine& e, SliderDesc d);
kv::Dropdown& dropdown(kv::Engine& e, DropdownDesc d);
kv::InputField& textField(kv::Engine& e, TextFieldDesc d);

}  // namespace korvane::ui
