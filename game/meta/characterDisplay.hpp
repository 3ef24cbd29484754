#pragma once
#include "platform/core/Component.hpp"

namespace korvane {

// A robot model on the roster that turns by itself and follows a horizontal drag.
class characterDisplay : public kv::Component {
public:
    float rotSpeed = 20;
    float autoRotateSpeed = 1;  // degrees per frame
    float t = 0;                // eases the drag's turn rate from 20 down to 0
    bool rotateChar = false;

    void start() override;
    void update() override;

    void onPointerDown(const kv::PointerEvent&) override { autoRotateSpeed = 0; }
    void onPointerUp(const kv::PointerEvent&) override { autoRotateSpeed = 1; }
    // One frame of a drag: the pointer's horizontal movement in "Mouse X" units.
    void drag(float mouseX);
};

}  // namespace korvane
