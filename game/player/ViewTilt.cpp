#include "game/player/ViewTilt.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/common/SceneLookup.hpp"
#include "platform/render/Camera.hpp"

namespace korvane {

void ViewTilt::lateUpdate() {
    const kv::GameObject* r = robot.get();
    kv::Camera* cam = mainCamera(camera_);
    if (!r || !cam) return;
    const glm::vec3 view = transform().position(), at = r->transform().position();
    const float ahead = std::max(at.z - view.z, 1.0f);
    auto downTo = [&](float y) { return glm::degrees(std::atan2(view.y - y, ahead)); };
    const float ground = downTo(groundY), head = downTo(at.y + headRoom);
    const float needed = (ground - head + marginDegrees) / (1 - headClearance);
    cam->fieldOfView = std::clamp(needed, cam->fieldOfView, std::max(widestView, cam->fieldOfView));
    const float fov = cam->fieldOfView, half = fov * 0.5f;
    // Low enough to see the track under the robot, never above the scene's own pitch...
    float p = std::max(groundPitch, ground - half + marginDegrees);
    // ...and high enough to keep the robot's head under the banner.
    p = std::min(p, head + half - headClearance * fov);
    pitch_ = p;
    transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(p, 0, 0))));
}

}  // namespace korvane
