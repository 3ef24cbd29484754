/*
 * Counts lit flashes across all instances: the first saves the ambient light, each sets it to that
 * saved value plus its own colour, and the last to end restores it.
 */
#include "game/common/SceneFlash.hpp"

#include "game/common/ReducedFlashing.hpp"
#include "platform/render/RenderSettings.hpp"

namespace korvane {

namespace {
int gLit = 0;
glm::vec4 gAmbient{0};
}  // namespace

void SceneFlash::onEnable() {
    if (lit_ || reducedFlashing()) return;
    lit_ = true;
    if (gLit++ == 0) gAmbient = kv::RenderSettings::ambientLight;
    kv::RenderSettings::ambientLight = gAmbient + glm::vec4(color, 0);
}

void SceneFlash::end() {
    // Both onDisable() and onDestroy() come here, so a flash must lower the count only once.
    if (!lit_) return;
    lit_ = false;
    if (--gLit == 0) kv::RenderSettings::ambientLight = gAmbient;
}

}  // namespace korvane
