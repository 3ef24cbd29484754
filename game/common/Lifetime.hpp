#pragma once
#include "game/world/WorldClone.hpp"
#include "platform/core/Component.hpp"

namespace korvane {

// An effect that removes itself a while after it appears (each time, when it comes from a pool).
class Lifetime : public kv::Component {
public:
    float seconds = 0.25f;
    void onEnable() override { worldDestroy(gameObject(), seconds); }
};

}  // namespace korvane
