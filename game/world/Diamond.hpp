#pragma once
#include "platform/core/Component.hpp"

namespace korvane {

// A collectible counted in "Collect"; it shows only on a run that is not a restart.
class Diamond : public kv::Component {
public:
    void start() override;
    void onTriggerEnter(kv::Collider& other) override;
};

}  // namespace korvane
