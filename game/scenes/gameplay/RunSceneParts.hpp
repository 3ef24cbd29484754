#pragma once
#include <array>

#include <glm/glm.hpp>

#include "game/scenes/SceneKit.hpp"
#include "game/scenes/gameplay/RobotModels.hpp"
#include "game/scenes/gameplay/TrackTiles.hpp"
#include "platform/core/Prefab.hpp"

namespace kv {
class AudioSource;
class Light;
}
namespace korvane {
class theme;
}

// The pieces of the run scene that the tutorial run is built from as well.
namespace korvane::runscene {

// Tuning of the run scene, in one place.
struct GamePlayTuning {
    // The robot's forward start coordinate is also the rate at which the distance grows
    // (distance per frame = z x level / 200): 2 brings a 60 fps run to level 30 in about 15 min.
    float playerStartZ = 2.0f;
    float tileLength = track::kTileLength;
    int tilesOnScreen = 7;
    float safeZone = 40.0f;
    glm::vec3 cameraOffset{0.0f, 5.0f, -17.0f};
    float cameraPitchDegrees = 8.0f;
    float cameraMinY = 2.5f, cameraMaxY = 40.0f;
    // With the camera held at its top, the widest view keeps the track right under the robot on
    // screen up to a height of about 38: the robot flies no higher.
    float flightCeiling = 37.0f;
    glm::vec4 sky{0.55f, 0.78f, 0.95f, 1.0f};
    float fogStart = 45.0f, fogEnd = 200.0f;
};

kv::GameObject& buildPlayer(kv::Engine& e, const GamePlayTuning& tune, const robots::RobotLook& look,
                            const std::array<kv::Prefab, 3>& models, const kit::MaterialPtr& dust);
void buildCamera(kv::Engine& e, const GamePlayTuning& tune);
void fillPalettes(theme& t);
struct Lights {
    kv::Light* sun;
    kv::Light* fill;
};
Lights buildLights(kv::Engine& e, const GamePlayTuning& tune);
struct RunSounds {
    kv::GameObject* robot;  // "Sounds", with the robot's sound player
    kv::AudioSource* music;
};
RunSounds buildSounds(kv::Engine& e);

}  // namespace korvane::runscene
