/*
 * Ties each sound name to a length and the function that makes it, and builds the one library the
 * game shares from that table. The library call asks for the table itself, so callers need no
 * set-up order.
 */
#include "game/audio/GameClips.hpp"

#include "game/audio/EnemySounds.hpp"
#include "game/audio/Music.hpp"
#include "game/audio/SoundEffects.hpp"

namespace korvane {

std::span<const kv::ClipRecipe> gameClipRecipes() {
    // Lengths are stated so that a run without sound never makes a clip; a test holds each
    // recipe to its length.
    using kv::AudioClip;
    // Static storage matters, because the returned span points into this array and would dangle if
    // it were an ordinary local. A length must match the buffer its function makes: CRUSH says 0.7
    // s here and allocates samples(0.7) there, so change both together.
    static constexpr kv::ClipRecipe recipes[] = {
        {clips::RUN, AudioClip::samplesIn(0.5), SoundEffects::run},
        {clips::JUMP, AudioClip::samplesIn(0.28), SoundEffects::jump},
        {clips::LAND, AudioClip::samplesIn(0.22), SoundEffects::land},
        {clips::DEATH, AudioClip::samplesIn(1.6), SoundEffects::death},
        {clips::THUNDER, AudioClip::samplesIn(2.6), SoundEffects::thunder},
        {clips::CLICK, AudioClip::samplesIn(0.045), SoundEffects::click},
        {clips::NOTIFY, AudioClip::samplesIn(1.1), SoundEffects::notify},
        {clips::EXPLOSION, AudioClip::samplesIn(1.4), SoundEffects::explosion},
        {clips::SHOOT, AudioClip::samplesIn(0.17), SoundEffects::shoot},
        {clips::PICKUP, AudioClip::samplesIn(0.26), SoundEffects::pickup},
        {clips::COIN, AudioClip::samplesIn(0.4), SoundEffects::coin},
        {clips::MUSIC_RUN, Music::runSamples, Music::run},
        {clips::MUSIC_GAMEOVER, Music::gameOverSamples, Music::gameOver},
        {clips::HIT, AudioClip::samplesIn(0.12), EnemySounds::hit},
        {clips::CRUSH, AudioClip::samplesIn(0.7), EnemySounds::crush},
        {clips::SLASH, AudioClip::samplesIn(0.45), EnemySounds::slash},
        {clips::BURN, AudioClip::samplesIn(1.0), EnemySounds::burn},
        {clips::INTRO, AudioClip::samplesIn(0.9), EnemySounds::intro},
    };
    return recipes;
}

const kv::ClipLibrary& gameClips() {
    // Built on the first call only, and C++ makes other threads wait until that construction is
    // done.
    static const kv::ClipLibrary library(gameClipRecipes());
    return library;
}

}  // namespace korvane
