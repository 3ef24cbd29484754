#include "game/meta/MusicTheme.hpp"

#include "game/player/PlayerMotor.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

void MusicTheme::start() {
    if (!player) player = kv::findWithTag(tags::Player);
    if (player) _player = player->getComponent<PlayerMotor>();
    audioSource = gameObject().getComponent<kv::AudioSource>();
}

void MusicTheme::update() {
    kv::AudioSource* source = audioSource.get();
    if (!source) return;
    const PlayerMotor* robot = _player.get();
    const kv::AudioClip* wanted = robot && robot->died ? gameOverMusic : gamePlayMusic;
    // A new clip stops the old one, so the theme changes the moment the robot goes down.
    if (source->clip != wanted) {
        source->stop();
        source->clip = wanted;
    }
    if (!source->isPlaying() && wanted) source->play();
}

}  // namespace korvane
