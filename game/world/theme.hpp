#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Material.hpp"

namespace kv {
class Camera;
class Light;
}  // namespace kv

namespace korvane {

class GameManager;

// The seven level palettes: the theme number follows the run's level and distance, and every
// 15 seconds of game time a new cycle blends sky, fog, sun, ground, obstacles, hazards and dust
// towards it.
class theme : public kv::Component {
public:
    int themeColor = 0;
    GameManager* gmScript = nullptr;
    kv::Ref<kv::Camera> CameraObj;
    std::shared_ptr<kv::Material> mtlGround_, mtlDust, mtlGroundObs, mtlTrap, mtlCrystal;
    kv::Ref<kv::Light> lightDirectional, lightDirectionalObject;
    std::vector<glm::vec4> camColor, fogColor, groundColor, sunColor, dustColor, groundObsColor;
    // Spikes and crystals: each band picks its own, so they never sink into its track.
    std::vector<glm::vec4> trapColor, crystalColor;
    float delayTime = 15;

    void start() override;
    void update() override;
    kv::Routine ChangeColorAfterTime(float delay);

private:
    struct Palette {
        glm::vec4 sky, fog, ground, sun, dust, obstacle, trap, crystal;
    };
    Palette palette(int index) const;
    void apply(const Palette& p, bool sunAndDust);
};

}  // namespace korvane
