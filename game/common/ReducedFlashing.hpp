#pragma once
#include "game/state/Keys.hpp"

namespace korvane {

// For players whom flashing light troubles: with it on there is no hurt flash and no lightning
// flash, and the camera shakes less. Read where each effect starts, so a change acts at once.
inline bool reducedFlashing() { return get(keys::REDUCED_FLASHING) != 0; }
inline constexpr float kReducedShake = 0.3f;  // of the usual shake

}  // namespace korvane
