#pragma once
#include <array>
#include <string_view>

namespace korvane {

// The scene list in its fixed order: the game addresses the menu by position 1 and gives the
// scene at position 4 its constant base speed. Scenes not built yet keep their places.
enum SceneIndex { kStartUpScene = 0, kMenuScene = 1, kRunScene = 2, kEndScene = 3, kTutorialScene = 4 };

inline constexpr std::array<std::string_view, 5> kSceneNames = {"StartUp", "GameMenu", "GamePlay", "EndGame",
                                                                "Tutorial"};
constexpr std::string_view sceneName(SceneIndex scene) { return kSceneNames[size_t(scene)]; }

}  // namespace korvane
