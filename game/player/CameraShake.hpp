#pragma once
#include "platform/core/Engine.hpp"

namespace korvane {

// Jitters the camera around its parent's origin; the run controller starts one per frame of the
// first tenth of a second after a death, so several overlap.
class CameraShake : public kv::Component {
public:
    kv::Routine Shake(float duration, float magnitude);
};

}  // namespace korvane
