#pragma once

namespace kv {

// How Body::addForce reads its argument. Force and Acceleration act over the next fixed step;
// Impulse and VelocityChange act at once on that step.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace kv
