/*
 * Turns the model about the vertical axis, by a fixed step each frame and by the pointer's
 * movement in a drag.
 */
#include "game/meta/characterDisplay.hpp"

#include <glm/gtc/quaternion.hpp>

#include "game/common/SceneRefs.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace korvane {

namespace {
void turn(kv::Transform& tr, float degrees) {
    tr.setRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * tr.rotation());
}
}  // namespace

void characterDisplay::start() { rotateChar = true; }

void characterDisplay::update() {
    if (rotateChar) turn(transform(), autoRotateSpeed);
}

void characterDisplay::drag(float mouseX) {
    rotSpeed = smoothStep(20, 0, t);
    // The minus sign turns against the movement: at t = 0 the rate is 20, so mouseX 0.5 gives -10
    // degrees.
    turn(transform(), -(mouseX * rotSpeed));
}

}  // namespace korvane
