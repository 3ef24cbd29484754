/*
 * Works out the fog cover at a depth and puts the scene-wide values back to the header's initial
 * ones, which reset() repeats by hand.
 */
#include "platform/render/RenderSettings.hpp"

#include <algorithm>
#include <cmath>

namespace kv {

float RenderSettings::fogFactor(float d) {
    if (!fogEnabled) return 0.0f;
    d = std::max(d, 0.0f);
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEnd - fogStart;
            // With no span to divide by, fog becomes a step at fogEnd.
            if (span <= 0) return d >= fogEnd ? 1.0f : 0.0f;
            // From 0 to 300, a depth of 75 gives 0.25.
            return std::clamp((d - fogStart) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential: return 1.0f - std::exp(-fogDensity * d);
        case FogMode::ExponentialSquared: {
            float x = fogDensity * d;
            return 1.0f - std::exp(-x * x);
        }
    }
    return 0.0f;
}

void RenderSettings::reset() {
    fogEnabled = false;
    fogMode = FogMode::Linear;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogStart = 0.0f;
    fogEnd = 300.0f;
    fogDensity = 0.01f;
    ambientLight = {0.36f, 0.38f, 0.45f, 1.0f};
    shadowPlaneHeight = 0.0f;
    shadowDistance = 60.0f;
}

}  // namespace kv
