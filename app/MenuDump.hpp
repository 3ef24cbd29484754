#pragma once
#include "app/Json.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

// The menu's part of --dump: "menu" (the page in front, open dialogs with their texts, every
// shown button with its operations and whether it answers), "roster", "home" and "loading".
// Nothing is written outside the menu.
void dumpMenu(Json& j, const kv::Engine& engine);

}  // namespace korvane
