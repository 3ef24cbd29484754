/*
 * Copies the stored main and effects volumes into the mixer, under their keys' own names, then
 * sets the stored quality level.
 */
#include "game/meta/SavedSettings.hpp"

#include "game/common/GameMixer.hpp"
#include "game/state/Keys.hpp"
#include "platform/render/QualitySettings.hpp"

namespace korvane {

void applySavedSettings() {
    gameMixer().setFloat(keys::volumeMain.name, get(keys::volumeMain));
    gameMixer().setFloat(keys::volumeEffect.name, get(keys::volumeEffect));
    kv::QualitySettings::setQualityLevel(get(keys::Graphic));
}

}  // namespace korvane
