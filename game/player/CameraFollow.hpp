#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace kv {
class Camera;
}

namespace korvane {

class GameManager;
class PlayerMotor;

// Keeps the camera behind the robot with a critically damped follow and widens the view at the
// start of a run.
class CameraFollow : public kv::Component {
public:
    kv::Ref<kv::GameObject> lookAt;
    glm::vec3 startOffset{0.0f};
    float posY = 0, posZ = 0;
    float smoothTime = 0.5f;
    glm::vec3 velocity{0.0f};
    float minX = -100, maxX = 100, minY = -100, maxY = 100;
    float zoom = 30;
    float zoomAmount = 10;
    bool zoomOut = false, flyScreen = false, ZoomOUtEnd = false;
    float ssactiveCam = 0;
    GameManager* gmScript = nullptr;
    kv::Ref<PlayerMotor> _player;

    void start() override;
    void lateUpdate() override;

    // One step of the follow: moves `position` towards `target`, carrying `velocity`.
    static glm::vec3 smoothDamp(glm::vec3 position, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                                float dt);

private:
    kv::Ref<kv::Camera> camera_;
};

}  // namespace korvane
