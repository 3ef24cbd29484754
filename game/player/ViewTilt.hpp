#pragma once
#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"

namespace kv {
class Camera;
}

namespace korvane {

// Tilts the view down as it climbs after the robot, so the track it will come down on stays on
// screen in a jump and in flight; on the ground it keeps the scene's pitch and the follow's zoom.
// High in free flight the robot and the track under it no longer fit in the zoom's angle: the
// view then widens, enough to hold both up to the height where the camera stops climbing (the
// robot draws smaller there, about 20 % at the top); the robot's head always stays under the
// level banner. It sits on the camera's rig
// beside the follow and acts after it, on the position and zoom the follow gave this frame.
class ViewTilt : public kv::Component {
public:
    kv::Ref<kv::GameObject> robot;
    float groundPitch = 8;     // degrees down, as the scene sets the rig
    float groundY = -1;        // the track's top
    float headRoom = 1.3f;     // from the robot's position to just over its head
    float marginDegrees = 1.5f;
    float headClearance = 0.25f;  // of the view's height kept over the head: the level banner sits there
    float widestView = 85;        // degrees, vertical: the track under the robot at the camera's top

    void lateUpdate() override;
    float pitch() const { return pitch_; }

private:
    float pitch_ = 8;
    kv::Ref<kv::Camera> camera_;
};

}  // namespace korvane
