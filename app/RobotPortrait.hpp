#pragma once
#include <string>

#include "platform/core/Engine.hpp"

namespace korvane {

// Turns the home screen into a portrait of the roster's shown robot: everything but the robot,
// the camera and the lights is hidden (the interface too), so the sky is a plain background, and
// the camera keeps its angle but moves so the robot's body fills `fill` of the picture's height
// or width, whichever it reaches first.
// The desktop icon is drawn this way, so it follows the robot and not the menu's layout.
// False with `error` when the scene shows no robot.
bool frameRobotAlone(kv::Engine& engine, float fill, std::string& error);

}  // namespace korvane
