#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// Removes a placed hazard a little after the robot has run past it, so hazards that nothing
// touches do not pile up behind the run.
class PassedRemover : public kv::Component {
public:
    float delay = 2;
    void onEnable() override;
    void update() override;

private:
    kv::Ref<kv::GameObject> player_;
    bool leaving_ = false;
};

}  // namespace korvane
