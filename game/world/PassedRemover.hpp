#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// Removes what was placed on the track a little after the robot has run past it, so what nothing
// touches does not pile up behind the run.
class BehindRemover : public kv::Component {
public:
    float delay = 2;
    void onEnable() override;
    void update() override;

private:
    kv::Ref<kv::GameObject> player_;
    bool leaving_ = false;
};

// A hazard (the run's dump and the fight's counts find hazards by it).
class PassedRemover : public BehindRemover {};
// A pick-up the robot did not take.
class PassedItem : public BehindRemover {};

}  // namespace korvane
