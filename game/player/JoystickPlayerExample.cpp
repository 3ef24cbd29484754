#include "game/player/JoystickPlayerExample.hpp"

#include <cmath>

#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"

namespace korvane {

namespace {
void turn(const kv::Ref<kv::GameObject>& joint, const glm::quat& rotation) {
    if (auto* j = joint.get()) j->transform().setRotation(rotation);
}
// Up and to either side levels the arms; down and to the left pins them at the steepest tilt.
float adjusted(float x, float y) {
    if (y > 0 && x > 0) return 0;
    if (y < 0 && x < 0) return -100;
    if (y > 0 && x < 0) return 0;
    return y;
}
}  // namespace

float JoystickPlayerExample::tiltFor(float handleX, float handleY) {
    return std::abs(adjusted(handleX, handleY)) * 0.5f;
}

void JoystickPlayerExample::start() {
    invoke(&JoystickPlayerExample::AA, 0.5f);
    SelectcharNumber = get(keys::CHOOSED_CHARACTER) + 1;
    RobotLevel = get(keys::RobotLevel(SelectcharNumber));
    MouseDown = true;
}

void JoystickPlayerExample::AA() {
    LeftHand = kv::findWithTag(tags::RobotLeftHand);
    RightHand = kv::findWithTag(tags::RobotRightHand);
    if (LeftHand) LeftHandparent = LeftHand->parent();
    if (RightHand) RightHandparent = RightHand->parent();
    if (auto* j = LeftHandparent.get()) OriginalLeftHandRotation = j->transform().rotation();
    if (auto* j = RightHandparent.get()) OriginalRightHandRotation = j->transform().rotation();
    Oldvalue = 0;
    if (RobotLevel == 2) {
        RightShoulder = kv::findWithTag(tags::RightShoulder);
        if (RightShoulder) ShoulderParent = RightShoulder->parent();
        if (auto* j = ShoulderParent.get()) OriginalShoulderRotation = j->transform().rotation();
    }
}

void JoystickPlayerExample::aim(const glm::quat& rotation) {
    turn(LeftHandparent, rotation);
    turn(RightHandparent, rotation);
    if (RobotLevel == 2) turn(ShoulderParent, rotation);
}

void JoystickPlayerExample::restore() {
    turn(LeftHandparent, OriginalLeftHandRotation);
    turn(RightHandparent, OriginalRightHandRotation);
    if (RobotLevel == 2) turn(ShoulderParent, OriginalShoulderRotation);
}

void JoystickPlayerExample::fixedUpdate() {
    if (auto* h = Handler.get()) {
        x = h->transform().localPosition.x;
        y = h->transform().localPosition.y;
    }
    newValue = std::abs(y) * 0.5f;
    y = adjusted(x, y);
    // The angle replaces the joints' rotation outright: the aim is about x alone.
    if (newValue != Oldvalue) aim(glm::angleAxis(glm::radians(std::abs(y) * 0.5f), glm::vec3(1, 0, 0)));
    if (!MouseDown) restore();
}

// Pointer edges belong to frames: a frame may run no physics step, or two, so they are read here.
void JoystickPlayerExample::update() {
    if (kv::Input::getMouseButtonDown(0)) MouseDown = true;
    if (kv::Input::getMouseButtonUp(0)) MouseDown = false;
}

}  // namespace korvane
