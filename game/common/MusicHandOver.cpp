/*
 * Stops the replaced source on enable and plays it on disable, provided it still exists, is active
 * and is not already playing.
 */
#include "game/common/MusicHandOver.hpp"

#include "platform/audio/AudioSource.hpp"

namespace korvane {

void MusicHandOver::onEnable() {
    if (auto* m = replaced.get()) m->stop();
}

void MusicHandOver::onDisable() {
    if (auto* m = replaced.get(); m && m->isActiveAndEnabled() && !m->isPlaying()) m->play();
}

}  // namespace korvane
