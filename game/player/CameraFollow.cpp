/*
 * Damps the camera towards a point offset from the tagged player, clamps it to the bounds, then
 * widens the view in stages. The offset comes from where the two stand when start() runs. Each
 * stage raises zoom and posZ together after both have been used, so a step shows on the next
 * frame.
 */
#include "game/player/CameraFollow.hpp"

#include <algorithm>

#include "game/common/SceneLookup.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"

namespace korvane {

glm::vec3 CameraFollow::smoothDamp(glm::vec3 position, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                                   float dt) {
    const float omega = 2.0f / std::max(smoothTime, 1e-4f);
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. With smoothTime 0.5 and dt 0.02, omega is 4, x is
    // 0.08 and k is about 0.923.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 c = position - target;
    const glm::vec3 m = (velocity + omega * c) * dt;
    velocity = (velocity - omega * m) * k;
    glm::vec3 next = target + (c + m) * k;
    // A positive dot means the step went past the target, so it lands there and drops its speed.
    if (glm::dot(target - position, next - target) > 0) {
        next = target;
        velocity = glm::vec3(0.0f);
    }
    return next;
}

void CameraFollow::start() {
    if (kv::GameObject* robot = findTagged(tags::Player)) {
        lookAt = robot;
        _player = robot->getComponent<PlayerMotor>();
        startOffset = transform().position() - robot->transform().position();
    }
    if (auto* gm = findNamed(names::GameManager)) gmScript = gm->getComponent<GameManager>();
    zoom = 30;
}

// The follow runs after the robot has moved this frame, so the camera never lags a frame behind.
void CameraFollow::lateUpdate() {
    kv::GameObject* robot = lookAt.get();
    if (!robot) return;
    const float dt = kv::Time::deltaTime();
    // posY and posZ turn with the robot, while startOffset stays in world axes.
    const glm::vec3 target = glm::vec3(robot->transform().worldMatrix() * glm::vec4(0, posY, posZ, 1)) + startOffset;
    glm::vec3 p = smoothDamp(transform().position(), target, velocity, smoothTime, dt);
    p.x = std::clamp(p.x, minX, maxX);
    p.y = std::clamp(p.y, minY, maxY);
    transform().setPosition(p);

    // After a death the follow goes on, but the zoom stops where it is.
    if (_player && _player->died) return;
    if (kv::Camera* cam = mainCamera(camera_)) cam->fieldOfView = zoom;

    const int level = gmScript ? gmScript->dificultLevel : 0;
    if (level >= 1) zoomOut = true;
    if (level == 11) flyScreen = true;
    const float step = zoomAmount * dt;
    if (flyScreen) {
        posZ += step;
        zoom += step;
        if (zoom >= 38 && posZ >= 6) {
            zoom = 38;
            flyScreen = false;
        }
    }
    if (zoomOut) {
        zoom += step;
        posZ += step;
        // From the header's defaults, zoom climbs from 30 to 35 in about half a second; posZ is
        // then near 5 and drops to 3 below level 5.
        if (zoom >= 35 && posZ >= 3) {
            zoom = 35;
            zoomOut = false;
            if (level < 5) {
                posZ = 3;
            } else if (_player && _player->SSActive) {
                posZ = 7;
                ssactiveCam = 2;
            } else {
                posZ = 5;
            }
        }
    }
    if (ZoomOUtEnd) {
        zoom += step;
        posZ += step;
        minY -= 1;
        if (zoom >= 50) {
            zoom = 50;
            posZ = 7;
        }
    }
}

}  // namespace korvane
