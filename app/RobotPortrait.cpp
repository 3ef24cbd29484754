/*
 * Frames the robot by measuring it first and moving the camera last. The world corners of the
 * drawn parts are gathered, then the other root objects are switched off, and the corners give
 * both the point to look at and the distance to stand back. Both failure checks come before
 * anything is hidden, so a false return leaves the scene as it was.
 */
#include "app/RobotPortrait.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/meta/characterDisplay.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace korvane {

namespace {
// Half extents of each primitive around its centre (see kv::Mesh).
glm::vec3 halfExtent(kv::Mesh mesh) {
    // Sizes are before scaling: a cylinder or capsule is 1 wide and 2 tall, a plane is 10 by 10
    // and flat. Any mesh not listed counts as a unit cube.
    switch (mesh) {
        case kv::Mesh::Cylinder:
        case kv::Mesh::Capsule: return {0.5f, 1.0f, 0.5f};
        case kv::Mesh::Plane: return {5.0f, 0.0f, 5.0f};
        case kv::Mesh::Quad: return {0.5f, 0.5f, 0.0f};
        default: return glm::vec3(0.5f);
    }
}

// The world corners of every drawn part under `root`.
void collectCorners(const kv::GameObject& o, std::vector<glm::vec3>& out) {
    if (!o.activeInHierarchy()) return;
    // A part that isn't drawn adds no corners, but its children are still visited; an inactive
    // object ends the whole branch.
    if (const auto* r = o.getComponent<kv::MeshRenderer>(); r && r->enabled && r->material) {
        const glm::mat4 world = o.transform().worldMatrix();
        const glm::vec3 h = halfExtent(r->mesh);
        // The three low bits of i pick the signs: i = 5 (binary 101) gives +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 local{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
            out.push_back(glm::vec3(world * glm::vec4(local, 1)));
        }
    }
    for (const kv::GameObject* c : o.children()) collectCorners(*c, out);
}

bool keeps(const kv::GameObject& o, const kv::GameObject& robot) {
    return &o == &robot || o.getComponent<kv::Camera>() || o.getComponent<kv::Light>();
}
}  // namespace

bool frameRobotAlone(kv::Engine& engine, float fill, std::string& error) {
    characterDisplay* shown = engine.findComponent<characterDisplay>();
    kv::Camera* camera = kv::Camera::main();
    if (!shown || !camera) {
        error = "the scene shows no robot to frame (the home screen, --scene GameMenu, does)";
        return false;
    }
    kv::GameObject& robot = shown->gameObject();
    // The frame holds the run's model; upgrade parts still waiting to fly in stay outside it.
    const kv::GameObject* rig = robot.findChild("Rig");
    const kv::GameObject* body = rig ? rig->findChild("Body") : nullptr;
    std::vector<glm::vec3> corners;
    collectCorners(body ? *body : robot, corners);
    if (corners.empty()) {
        error = "the shown robot has no drawn parts";
        return false;
    }
    // Loops over a copy of the list, so switching objects off can't disturb the iteration. Only
    // roots are tested, since children go dark with their parent.
    for (kv::GameObject* o : std::vector<kv::GameObject*>(engine.objects()))
        if (!o->parent() && !keeps(*o, robot)) o->setActive(false);

    glm::vec3 lo = corners.front(), hi = lo;
    for (const glm::vec3& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    kv::Transform& eye = camera->gameObject().transform();
    const glm::quat toCamera = glm::inverse(eye.rotation());
    const float tanY = std::tan(glm::radians(camera->fieldOfView) * 0.5f) * fill;
    const float tanX = tanY * camera->aspect();
    // The nearest distance along the camera's view at which every corner is inside the frame.
    float distance = camera->nearClip;
    // In camera space +z points away from the viewer, so a corner nearer than the centre has
    // negative v.z and needs more room. With tanY 0.5 and v = (0, 1, -0.5) the distance is 1 / 0.5
    // + 0.5 = 2.5. `fill` must be above zero, as both tangents divide here.
    for (const glm::vec3& p : corners) {
        const glm::vec3 v = toCamera * (p - centre);
        distance = std::max({distance, std::abs(v.y) / tanY - v.z, std::abs(v.x) / tanX - v.z});
    }
    eye.setPosition(centre - eye.forward() * distance);
    return true;
}

}  // namespace korvane
