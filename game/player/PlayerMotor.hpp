#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace korvane {

// The robot's controller. The run controller reads its death flag and resets its jump allowance
// at each level-up.
class PlayerMotor : public kv::Component {
public:
    static inline PlayerMotor* _instance = nullptr;

    glm::vec3 moveVector{0.0f};
    float gravityScale = 2;
    float speed = 7;
    float currentSpeed = 7;
    float jumpForce = 11;
    float currentJumpforce = 11;
    int currentJump = 1;
    int max_jump = 7;
    int canFly = 5;
    int countFly = 5;
    bool died = false;
    bool endGamePlayer = false;
};

}  // namespace korvane
