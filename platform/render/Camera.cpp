/*
 * Turns a camera's pose and lens into view and projection matrices, and converts points between
 * the world and screen pixels. Both matrices are kept with the inputs they were made from and made
 * anew when those differ, even though the methods are const. Going to the screen uses the
 * matrices; coming back works directly from the field of view and the transform.
 */
#include "platform/render/Camera.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/SameBits.hpp"
#include "platform/core/Screen.hpp"

namespace kv {

Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    GameObject* o = engine->findWithTag("MainCamera");
    if (!o) return nullptr;
    Camera* c = o->getComponent<Camera>();
    // One tagged object is looked at: if its camera is missing or disabled, no other is tried.
    return c && c->enabled ? c : nullptr;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 at = t.position();
    const glm::quat turn = t.rotation();
    // The flag matters on the first call: a camera at the origin with no turn matches the initial
    // pose, but the initial matrix lacks the Z mirror.
    if (kept_.made && sameBits(at, kept_.at) && sameBits(turn, kept_.turn)) return kept_.view;
    glm::mat4 rigid = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(turn);
    // Our forward is +Z, GL's view looks down -Z: mirror Z after going into camera space.
    kept_.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(rigid);
    kept_.at = at;
    kept_.turn = turn;
    kept_.made = true;
    return kept_.view;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const glm::vec4 lens{fieldOfView, aspect > 0 ? aspect : 1.0f, nearClip, farClip};
    if (kept_.lensMade && sameBits(lens, kept_.lens)) return kept_.projection;
    kept_.projection = glm::perspective(glm::radians(lens.x), lens.y, lens.z, lens.w);
    kept_.lens = lens;
    kept_.lensMade = true;
    return kept_.projection;
}

float Camera::aspect() const {
    return Screen::height > 0 ? float(Screen::width) / float(Screen::height) : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    // View space looks down -Z, so the sign is turned to make points in front positive.
    float depth = -view.z;
    glm::vec4 clip = projectionMatrix() * view;
    // clip.w is the depth; on the camera plane it is 0 and the point has no projection.
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1.0f;
    glm::vec2 ndc = std::abs(clip.w) > 1e-6f ? glm::vec2(clip) / w : glm::vec2(0.0f);
    return {(ndc.x * 0.5f + 0.5f) * float(Screen::width), (ndc.y * 0.5f + 0.5f) * float(Screen::height), depth};
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float nx = Screen::width > 0 ? screen.x / float(Screen::width) * 2.0f - 1.0f : 0.0f;
    float ny = Screen::height > 0 ? screen.y / float(Screen::height) * 2.0f - 1.0f : 0.0f;
    // The camera's own forward is +Z, so no mirror is needed here. At 60 degrees the top edge (ny
    // = 1) at distance 10 is about 5.77 units up.
    glm::vec3 local(nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

}  // namespace kv
