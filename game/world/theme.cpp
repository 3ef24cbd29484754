/*
 * Fades the scene's colours between palettes picked by run level and distance. update only chooses
 * themeColor; the routine launched in start reads it once per cycle and passes apply a fresh blend
 * every frame, so a new theme waits for the next cycle and then takes the whole delay to arrive.
 */
#include "game/world/theme.hpp"

#include <algorithm>

#include "game/common/SceneLookup.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"

namespace korvane {

namespace {
// A list too short for the theme number yields the fallback instead of a read past its end.
glm::vec4 entry(const std::vector<glm::vec4>& list, int i, glm::vec4 fallback) {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : fallback;
}
}  // namespace

theme::Palette theme::palette(int i) const {
    return {entry(camColor, i, glm::vec4(0.5f)),    entry(fogColor, i, glm::vec4(0.5f)),
            entry(groundColor, i, glm::vec4(0.5f)), entry(sunColor, i, glm::vec4(1.0f)),
            entry(dustColor, i, glm::vec4(0.7f)),   entry(groundObsColor, i, glm::vec4(0.6f)),
            entry(trapColor, i, glm::vec4(0.55f, 0.57f, 0.62f, 1)), entry(crystalColor, i, glm::vec4(0.35f, 0.85f, 1, 1))};
}

void theme::apply(const Palette& p, bool sunAndDust) {
    if (auto* cam = CameraObj.get()) cam->backgroundColor = p.sky;
    kv::RenderSettings::fogColor = p.fog;
    if (mtlGround_) mtlGround_->color = p.ground;
    if (mtlGroundObs) mtlGroundObs->color = p.obstacle;
    if (mtlTrap) mtlTrap->color = p.trap;
    if (mtlCrystal) {
        // A glow of its own colour: a crystal reads even in the night bands' dim light.
        mtlCrystal->color = p.crystal;
        mtlCrystal->emissionColor = glm::vec4(glm::vec3(p.crystal) * 0.4f, 1);
    }
    if (!sunAndDust) return;
    if (auto* sun = lightDirectional.get()) sun->color = p.sun;
    if (mtlDust) mtlDust->color = p.dust;
}

void theme::start() {
    // Without a GameManager on the same object this stays null, and update leaves themeColor
    // alone.
    gmScript = gameObject().getComponent<GameManager>();
    if (auto* cam = findTagged(tags::MainCamera)) CameraObj = cam->getComponent<kv::Camera>();
    startRoutine(ChangeColorAfterTime(delayTime));
}

void theme::update() {
    if (auto* sun = lightDirectional.get())
        if (auto* second = lightDirectionalObject.get()) second->color = sun->color;
    if (!gmScript) return;
    const int level = gmScript->dificultLevel;
    const float d = gmScript->countDistance;
    // Levels not tested here keep the last theme: past 80 at level 4 it is 4, and it stays so
    // through levels 5 to 8, until level 9 reaches 550.
    if (level <= 4) themeColor = d >= 80 ? 4 : 0;
    if (level == 9 && d >= 550) themeColor = 2;
    if (level == 14 && d >= 2120) themeColor = 1;
    if (level == 19 && d >= 3900) themeColor = 3;
    if (level == 24 && d >= 5900) themeColor = 5;
    if (level == 29 && d >= 8400) themeColor = 6;
}

kv::Routine theme::ChangeColorAfterTime(float delay) {
    Palette current = palette(themeColor);
    // Shows the starting palette at once; sun and dust follow with the first blended step.
    apply(current, false);
    for (;;) {
        // Read once per cycle, so the target stays fixed while the blend runs and the colours
        // never jump midway.
        const Palette next = palette(themeColor);
        for (float t = 0; t < delay; t += kv::Time::deltaTime()) {
            // With a delay of 15 and t at 6, f is 0.4: 40% of the way to next.
            const float f = std::clamp(t / delay, 0.0f, 1.0f);
            apply({glm::mix(current.sky, next.sky, f), glm::mix(current.fog, next.fog, f),
                   glm::mix(current.ground, next.ground, f), glm::mix(current.sun, next.sun, f),
                   glm::mix(current.dust, next.dust, f), glm::mix(current.obstacle, next.obstacle, f),
                   glm::mix(current.trap, next.trap, f), glm::mix(current.crystal, next.crystal, f)},
                  true);
            // The routine's only pause, reached only if delay is above zero.
            co_await kv::nextFrame();
        }
        // The last blend stops just short of next; the following cycle opens at f = 0 and lands on
        // it exactly.
        current = next;
    }
}

}  // namespace korvane
