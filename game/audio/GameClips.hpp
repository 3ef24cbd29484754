#pragma once
#include <span>
#include <string_view>

#include "platform/audio/ClipLibrary.hpp"

namespace korvane {

// The names of the game's sounds, each written once.
namespace clips {
inline constexpr std::string_view RUN = "RUN", JUMP = "JUMP", LAND = "LAND", DEATH = "DEATH",
                                  THUNDER = "THUNDER", CLICK = "CLICK", NOTIFY = "NOTIFY", EXPLOSION = "EXPLOSION",
                                  SHOOT = "SHOOT", PICKUP = "PICKUP", COIN = "COIN", MUSIC_RUN = "MUSIC_RUN",
                                  MUSIC_GAMEOVER = "MUSIC_GAMEOVER", HIT = "HIT", CRUSH = "CRUSH",
                                  SLASH = "SLASH", BURN = "BURN", INTRO = "INTRO";
}  // namespace clips

// Every sound of the game with its recipe (SoundEffects, Music).
std::span<const kv::ClipRecipe> gameClipRecipes();

// The game's sounds, made on first use and kept until the program ends (after every engine and
// device, which hold pointers into it).
const kv::ClipLibrary& gameClips();

}  // namespace korvane
