#include "game/audio/GameClips.hpp"

#include "game/audio/EnemySounds.hpp"
#include "game/audio/Music.hpp"
#include "game/audio/SoundEffects.hpp"

namespace korvane {

std::span<const kv::ClipRecipe> gameClipRecipes() {
    static constexpr kv::ClipRecipe recipes[] = {
        {clips::RUN, SoundEffects::run},         {clips::JUMP, SoundEffects::jump},
        {clips::DEATH, SoundEffects::death},     {clips::THUNDER, SoundEffects::thunder},
        {clips::CLICK, SoundEffects::click},     {clips::NOTIFY, SoundEffects::notify},
        {clips::EXPLOSION, SoundEffects::explosion}, {clips::SHOOT, SoundEffects::shoot},
        {clips::PICKUP, SoundEffects::pickup},   {clips::COIN, SoundEffects::coin},
        {clips::MUSIC_RUN, Music::run},          {clips::MUSIC_GAMEOVER, Music::gameOver},
        {clips::HIT, EnemySounds::hit},          {clips::CRUSH, EnemySounds::crush},
        {clips::SLASH, EnemySounds::slash},      {clips::BURN, EnemySounds::burn},
        {clips::INTRO, EnemySounds::intro},
    };
    return recipes;
}

const kv::ClipLibrary& gameClips() {
    static const kv::ClipLibrary library(gameClipRecipes());
    return library;
}

}  // namespace korvane
