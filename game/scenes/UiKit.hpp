#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextAlign.hpp"
#include "platform/ui/UiRect.hpp"

namespace korvane::ui {

// Interface building blocks, in reference pixels of a 1280x720 canvas. Anchors are (0,0) bottom
// left to (1,1) top right.
kv::GameObject& canvas(kv::Engine& e, std::string name, int sortOrder = 0);
kv::GameObject& node(kv::Engine& e, kv::GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                     glm::vec2 position = glm::vec2(0), glm::vec2 pivot = glm::vec2(0.5f));
kv::GameObject& fill(kv::Engine& e, kv::GameObject* parent, std::string name);  // stretched over the parent
kv::Image& image(kv::GameObject& o, glm::vec4 color);
kv::Text& label(kv::Engine& e, kv::GameObject* parent, std::string name, std::string text, float size,
                glm::vec2 anchor, glm::vec2 box, glm::vec2 position = glm::vec2(0),
                kv::TextAlign align = kv::TextAlign::MiddleCenter, glm::vec4 color = glm::vec4(1));
// A panel-coloured button with a centred caption, bound to one game operation.
kv::Button& button(kv::Engine& e, kv::GameObject* parent, std::string name, std::string caption, glm::vec2 anchor,
                   glm::vec2 size, glm::vec2 position, glm::vec4 color, std::string operation,
                   std::function<void()> action, float fontSize = 30);

// The palette of the interface.
inline constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.16f, 0.92f};
inline constexpr glm::vec4 kAccent{1.0f, 0.78f, 0.16f, 1.0f};
inline constexpr glm::vec4 kGood{0.22f, 0.74f, 0.42f, 1.0f};
inline constexpr glm::vec4 kBad{0.86f, 0.26f, 0.24f, 1.0f};
inline constexpr glm::vec4 kCool{0.24f, 0.56f, 0.92f, 1.0f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.35f};

}  // namespace korvane::ui
