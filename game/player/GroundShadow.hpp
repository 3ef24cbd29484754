#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace kv {
class MeshRenderer;
class PhysicsWorld;
}

namespace korvane {

// A soft dark disc on whatever lies straight below the robot, at every quality level. The sun's
// planar shadow falls behind and beside the robot and is gone at the lowest quality; this one
// tells the player where the robot will land, and vanishes over a gap, which then reads as a drop.
// It replaces the robot's own planar shadow.
class GroundShadow : public kv::Component {
public:
    kv::Ref<kv::GameObject> caster;
    float size = 1.5f;        // across, on the ground under a robot standing on it
    float fadeHeight = 12.0f;  // at this height above the ground the disc has shrunk to its least

    void start() override;
    void lateUpdate() override;

private:
    kv::Ref<kv::MeshRenderer> disc_;
    kv::PhysicsWorld* world_ = nullptr;  // the engine's, which outlives the scene
    bool drawn_ = false;
    bool casterQuiet_ = false;
};

}  // namespace korvane
