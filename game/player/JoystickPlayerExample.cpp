#include "game/player/JoystickPlayerExample.hpp"

#include <cmath>

#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SameBits.hpp"
#include "platform/input/Input.hpp"

namespace korvane {

namespace {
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
    RobotLevel = runRobotLevel(SelectcharNumber);
    MouseDown = true;
}

// The rest pose is level with the robot itself, not the joints' pose of the moment: the body
// leans into its run, and guns that leant with it would shoot the track a few metres ahead.
void JoystickPlayerExample::AA() {
    LeftHand = kv::findWithTag(tags::RobotLeftHand);
    RightHand = kv::findWithTag(tags::RobotRightHand);
    if (LeftHand) LeftHandparent = LeftHand->parent();
    if (RightHand) RightHandparent = RightHand->parent();
    const kv::GameObject* robot = kv::findWithTag(tags::Player);
    const glm::quat level = robot ? robot->transform().rotation() : glm::quat(1, 0, 0, 0);
    OriginalLeftHandRotation = OriginalRightHandRotation = level;
    Oldvalue = 0;
    if (RobotLevel == 2) {
        RightShoulder = kv::findWithTag(tags::RightShoulder);
        if (RightShoulder) ShoulderParent = RightShoulder->parent();
        OriginalShoulderRotation = level;
    }
    held_ = {OriginalLeftHandRotation, OriginalRightHandRotation, OriginalShoulderRotation};
    ready_ = true;
    hold();
}

void JoystickPlayerExample::aim(const glm::quat& rotation) { held_ = {rotation, rotation, rotation}; }

void JoystickPlayerExample::restore() {
    held_ = {OriginalLeftHandRotation, OriginalRightHandRotation, OriginalShoulderRotation};
}

// The joints keep the world rotation last chosen, whatever their parents do meanwhile.
void JoystickPlayerExample::hold() {
    if (!ready_) return;
    if (auto* j = LeftHandparent.get()) holdJoint(*j, held_[0], written_[0]);
    if (auto* j = RightHandparent.get()) holdJoint(*j, held_[1], written_[1]);
    if (RobotLevel == 2)
        if (auto* j = ShoulderParent.get()) holdJoint(*j, held_[2], written_[2]);
}

// Transform::setRotation's own sum, less its last steps when the parent's rotation, the aim and
// the joint's local rotation are the bits they were: those steps would write the same bits again.
void JoystickPlayerExample::holdJoint(kv::GameObject& joint, const glm::quat& held, Written& w) {
    kv::Transform& t = joint.transform();
    const kv::GameObject* parent = joint.parent();
    if (!parent) {
        t.setLocalRotation(held);
        return;
    }
    const glm::quat above = parent->transform().rotation();
    if (w.made && kv::sameBits(w.above, above) && kv::sameBits(w.held, held) && kv::sameBits(w.local, t.localRotation()))
        return;
    t.setLocalRotation(glm::inverse(above) * held);
    w = {above, held, t.localRotation(), true};
}

void JoystickPlayerExample::fixedUpdate() {
    if (auto* h = Handler.get()) {
        x = h->transform().localPosition().x;
        y = h->transform().localPosition().y;
    }
    newValue = std::abs(y) * 0.5f;
    y = adjusted(x, y);
    // The angle replaces the joints' rotation outright: the aim is about x alone.
    if (newValue != Oldvalue) aim(glm::angleAxis(glm::radians(std::abs(y) * 0.5f), glm::vec3(1, 0, 0)));
    if (!MouseDown) restore();
    hold();
}

// Pointer edges belong to frames: a frame may run no physics step, or two, so they are read here.
void JoystickPlayerExample::update() {
    if (kv::Input::getMouseButtonDown(0)) MouseDown = true;
    if (kv::Input::getMouseButtonUp(0)) MouseDown = false;
}

void JoystickPlayerExample::lateUpdate() { hold(); }

}  // namespace korvane
