#pragma once
#include "platform/core/Component.hpp"

namespace korvane {

// The level palettes. The run controller writes the palette number; the blending to it comes
// with the themes of the world.
class theme : public kv::Component {
public:
    int themeColor = 0;
};

}  // namespace korvane
