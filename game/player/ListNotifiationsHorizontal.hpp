#pragma once
#include "platform/core/Component.hpp"

namespace korvane {

// A column of timed notices on the run screen (the power strip and the enemy strip).
class ListNotifiationsHorizontal : public kv::Component {
public:
    float noticeLifetime = 5.0f;
};

}  // namespace korvane
