#pragma once
#include "platform/core/Component.hpp"

namespace korvane {

// The end-of-game scene counts each finished game.
class FinishedGame : public kv::Component {
public:
    void start() override;
};

}  // namespace korvane
