#pragma once
#include <climits>

#include "platform/core/Component.hpp"

namespace korvane {

// A label showing the banked Battery total.
class coin : public kv::Component {
public:
    void update() override;

private:
    int shown_ = INT_MIN;
};

}  // namespace korvane
