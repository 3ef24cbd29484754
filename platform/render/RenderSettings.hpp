#pragma once
#include <glm/glm.hpp>

namespace kv {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look: fog and ambient light. Global, as there is one world on screen; a scene
// load does not reset it (the scene that wants other values sets them when it builds).
struct RenderSettings {
    static inline bool fogEnabled = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Fog goes by depth: distance in front of the camera along its forward.
    static inline float fogStart = 0.0f;    // Linear: depth where fog begins
    static inline float fogEnd = 300.0f;    // Linear: depth where it covers everything
    static inline float fogDensity = 0.01f; // Exponential modes
    static inline glm::vec4 ambientLight{0.36f, 0.38f, 0.45f, 1.0f};
    // Height of the ground that projected shadows fall on (the track is flat). Set it to the
    // top of the ground tiles.
    static inline float shadowPlaneHeight = 0.0f;
    // Things farther than this in front of the camera cast no shadow (it would be a few pixels).
    static inline float shadowDistance = 60.0f;

    // How much of a surface at this depth is covered by fog, 0 (none) to 1 (only fog).
    static float fogFactor(float depth);
    static void reset();
};

}  // namespace kv
