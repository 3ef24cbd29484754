#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"

namespace korvane {

// A keyboard launcher: Space drops a fireball five units ahead of it at track height.
class fireballTty : public kv::Component {
public:
    kv::Prefab fireball;
    void update() override;
};

}  // namespace korvane
