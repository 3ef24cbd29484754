#pragma once
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace kv {
class GameObject;
}

namespace korvane {

// The aim stick: pulling its handle down tilts the robot's arms (and at level 2 its shoulder
// cannons) down, so the volleys follow; lifting the finger levels them again.
class JoystickPlayerExample : public kv::Component {
public:
    kv::Ref<kv::GameObject> Handler;
    kv::Ref<kv::GameObject> LeftHand, RightHand, RightShoulder;
    kv::Ref<kv::GameObject> LeftHandparent, RightHandparent, ShoulderParent;
    glm::quat OriginalLeftHandRotation{1, 0, 0, 0}, OriginalRightHandRotation{1, 0, 0, 0},
        OriginalShoulderRotation{1, 0, 0, 0};
    bool MouseDown = false;
    float x = 0, y = 0;
    float Oldvalue = 0;
    float newValue = 0;
    int RobotLevel = 0;
    int SelectcharNumber = 0;

    // The tilt, in degrees down, that a handle offset asks for.
    static float tiltFor(float handleX, float handleY);

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;
    void AA();  // finds the joints once the robot's model is in place

private:
    void aim(const glm::quat& rotation);
    void restore();
    void hold();

    // What the last hold wrote into a joint and the parent's rotation it wrote it under.
    struct Written {
        glm::quat above{1, 0, 0, 0}, held{1, 0, 0, 0}, local{1, 0, 0, 0};
        bool made = false;
    };
    static void holdJoint(kv::GameObject& joint, const glm::quat& held, Written& written);

    std::array<glm::quat, 3> held_{};  // left hand, right hand, shoulders
    std::array<Written, 3> written_{};
    bool ready_ = false;
};

}  // namespace korvane
